// Opens a window filled with orange and a line of text, until it is closed
// or Escape is held. Fails after 60 seconds, so that a test never hangs on it.
#include <AnimationWindow.h>

#include <chrono>

int main(int, char*[]) {
    Vantor::AnimationWindow window(50, 50, 200, 150, "installed toolkit");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!window.should_close() && !window.is_key_down(KeyboardKey::ESCAPE)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return 1;
        }
        window.draw_rectangle({0, 0}, 200, 150, Vantor::Color::orange);
        window.draw_text({10, 10}, "installed", Vantor::Color::black, 20, Vantor::Font::arial);
        window.next_frame();
    }
    return 0;
}
