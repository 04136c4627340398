// A window with shapes, text, a picture, a sound, a button and a text
// field. It reads picture.png and beep.wav from the folder it runs in.
#include <AnimationWindow.h>
#include <Audio.h>
#include <Button.h>
#include <Image.h>
#include <SDL_main.h>  // on Windows, SDL's own entry point calls this main
#include <TextInput.h>

#include <stdexcept>
#include <string>

using Vantor::Color;

int main(int, char*[]) {
    Vantor::AnimationWindow window(50, 50, 640, 480, "hello");
    Vantor::Image picture("picture.png");  // PNG, JPEG, BMP, ...; throws if it cannot be read
    Vantor::Audio beep("beep.wav");        // read at its first play
    Vantor::Button beepButton({20, 400}, 120, 50, "Beep");
    Vantor::TextInput nameField({160, 400}, 300, 50, "World");
    Color lamp = Color::gray;
    std::string status = "Click Beep.";
    beepButton.setCallback([&] {
        try {
            window.play_audio(beep);
            lamp = Color::lime;
            status = "Beep!";
        } catch (const std::runtime_error& error) {  // no sound device, no such file, ...
            lamp = Color::crimson;
            status = error.what();
        }
    });
    window.add(beepButton);
    window.add(nameField);

    while (!window.should_close() && !window.is_key_down(KeyboardKey::ESCAPE)) {
        window.draw_rectangle({20, 20}, 200, 150, Color::orange, Color::black);
        window.draw_circle({400, 95}, 60, lamp, Color::black);
        window.draw_line({20, 190}, {620, 190}, Color::black);
        window.draw_image({460, 220}, picture);
        window.draw_text({20, 210}, "Hello, " + nameField.getText() + "!", Color::black, 24, Vantor::Font::arial);
        window.draw_text({20, 250}, status, Color::dark_red, 16, Vantor::Font::arial);
        window.next_frame();
    }
    return 0;
}
