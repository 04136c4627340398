// A tour of the toolkit in one window: shapes, text in several faces and
// sizes, a picture drawn scaled, rotated and mirrored, a sound on a key press,
// a button, and the live state of mouse and keyboard. Start from here for a
// program of your own: draw the frame, call next_frame, repeat until the
// window is closed.
#include "BeepFile.h"
#include "DemoPicture.h"

#include <AnimationWindow.h>
#include <Audio.h>
#include <Button.h>
#include <Image.h>
#include <SDL_main.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using Vantor::AnimationWindow;
using Vantor::Color;
using Vantor::Font;
using Vantor::Point;

constexpr int WINDOW_WIDTH = 900;
constexpr int WINDOW_HEIGHT = 670;

// The four areas of the window.
constexpr Point SHAPES_AREA{20, 90};
constexpr Point IMAGES_AREA{460, 90};
constexpr Point TEXT_AREA{20, 380};
constexpr Point INPUT_AREA{460, 380};
constexpr int AREA_WIDTH = 420;
constexpr int AREA_HEIGHT = 270;

const Point BALL_START{INPUT_AREA.x + 160, INPUT_AREA.y + 235};

void drawArea(AnimationWindow& window, Point corner, const std::string& title) {
    window.draw_rectangle(corner, AREA_WIDTH, AREA_HEIGHT, Color::white, Color::gainsboro);
    window.draw_text({corner.x + 10, corner.y + 6}, title, Color::dim_gray, 18, Font::arial_bold);
}

void drawShapes(AnimationWindow& window, int frame) {
    const Point o = SHAPES_AREA;
    window.draw_circle({o.x + 65, o.y + 95}, 45, Color::orange, Color::dark_red);
    window.draw_rectangle({o.x + 130, o.y + 50}, 90, 70, Color::cornflower_blue, Color::navy);
    window.draw_triangle({o.x + 240, o.y + 120}, {o.x + 290, o.y + 45}, {o.x + 340, o.y + 120}, Color::sea_green);
    window.draw_quad({o.x + 355, o.y + 50}, {o.x + 405, o.y + 60}, {o.x + 395, o.y + 125}, {o.x + 350, o.y + 110},
                     Color::gold);

    // Arcs: a whole ellipse and a part of one; angles run counter-clockwise.
    window.draw_arc({o.x + 65, o.y + 205}, 50, 30, 0, 360, Color::dark_violet);
    window.draw_arc({o.x + 65, o.y + 205}, 35, 18, 20, 160, Color::crimson);

    // A fan of lines.
    for (int i = 0; i <= 8; i++) {
        const Color color(static_cast<std::uint8_t>(30 * i), 90, static_cast<std::uint8_t>(240 - 30 * i), 255);
        window.draw_line({o.x + 140, o.y + 250}, {o.x + 140 + 20 * i, o.y + 160}, color);
    }

    // Translucent circles blend with what lies under them; one of them orbits.
    const double turn = frame * 0.04;
    const Point orbit{o.x + 340, o.y + 200};
    window.draw_circle(orbit, 40, Color(70, 130, 180, 90));
    window.draw_circle({orbit.x + static_cast<int>(40 * std::cos(turn)), orbit.y + static_cast<int>(40 * std::sin(turn))},
                       14, Color(220, 20, 60, 160), Color::black);
}

void drawImages(AnimationWindow& window, Vantor::Image& picture, double angle) {
    const Point o = IMAGES_AREA;
    const auto label = [&window](Point at, const std::string& text) {
        window.draw_text(at, text, Color::dim_gray, 13, Font::arial);
    };

    window.draw_image({o.x + 15, o.y + 45}, picture);
    label({o.x + 15, o.y + 112}, "own size");

    window.draw_image({o.x + 95, o.y + 45}, picture, 128, 80);
    label({o.x + 95, o.y + 128}, "scaled");

    // Turned about its own centre, given relative to its top-left corner.
    window.draw_image({o.x + 290, o.y + 55}, picture, 0, 0, angle, {32, 32});
    label({o.x + 290, o.y + 128}, "rotated (wheel)");

    window.draw_image_region({o.x + 15, o.y + 165}, picture, 64, 64, {0, 0}, 0, 0, Vantor::FlipImage::horizontal);
    label({o.x + 15, o.y + 232}, "mirrored");

    window.draw_image_region({o.x + 105, o.y + 165}, picture, 64, 64, {0, 0}, 0, 0, Vantor::FlipImage::vertical);
    label({o.x + 105, o.y + 232}, "flipped");

    // The top-left quarter of the picture, blown up.
    window.draw_image_region({o.x + 195, o.y + 150}, picture, 80, 80, {0, 0}, 32, 32);
    label({o.x + 195, o.y + 232}, "a region");
}

void drawText(AnimationWindow& window) {
    const Point o = TEXT_AREA;
    window.draw_text({o.x + 15, o.y + 40}, "Arial, 28 pixels", Color::black, 28, Font::arial);
    window.draw_text({o.x + 15, o.y + 80}, "Arial bold italic, 22", Color::firebrick, 22, Font::arial_bold_italic);
    window.draw_text({o.x + 15, o.y + 115}, "Times italic, 24", Color::dark_green, 24, Font::times_italic);
    window.draw_text({o.x + 15, o.y + 150}, "Times bold, 20", Color::navy, 20, Font::times_bold);
    window.draw_text({o.x + 15, o.y + 185}, "Courier bold, 18: int x = 42;", Color::dark_slategray, 18,
                     Font::courier_bold);
    window.draw_text({o.x + 15, o.y + 215}, "Courier, 14: text always lies over the shapes", Color::dim_gray, 14,
                     Font::courier);
}

std::string mouseLine(const AnimationWindow& window) {
    const Point mouse = window.get_mouse_coordinates();
    std::ostringstream line;
    line << "Mouse at (" << mouse.x << ", " << mouse.y << ")   left "
         << (window.is_left_mouse_button_down() ? "down" : "up") << "   right "
         << (window.is_right_mouse_button_down() ? "down" : "up");
    return line.str();
}

std::string keysLine(const AnimationWindow& window) {
    std::string held;
    const std::pair<KeyboardKey, const char*> watched[] = {
        {KeyboardKey::LEFT, "left"},   {KeyboardKey::RIGHT, "right"},      {KeyboardKey::UP, "up"},
        {KeyboardKey::DOWN, "down"},   {KeyboardKey::SPACE, "space"},      {KeyboardKey::LEFT_SHIFT, "shift"},
    };
    for (const auto& [key, name] : watched) {
        if (window.is_key_down(key)) {
            held += held.empty() ? name : std::string(", ") + name;
        }
    }
    return "Keys held: " + (held.empty() ? std::string("none") : held);
}

void drawInput(AnimationWindow& window, Point ball, const std::string& soundStatus, float wheel) {
    const Point o = INPUT_AREA;
    window.draw_text({o.x + 15, o.y + 40}, mouseLine(window), Color::black, 16, Font::arial);
    std::ostringstream wheelLine;
    wheelLine << "Wheel this frame: " << std::fixed << std::setprecision(1) << wheel;
    window.draw_text({o.x + 15, o.y + 65}, wheelLine.str(), Color::black, 16, Font::arial);
    window.draw_text({o.x + 15, o.y + 90}, keysLine(window), Color::black, 16, Font::arial);
    window.draw_text({o.x + 15, o.y + 125}, "Arrows move the ball, space beeps,", Color::dim_gray, 14, Font::arial);
    window.draw_text({o.x + 15, o.y + 145}, "Escape quits.", Color::dim_gray, 14, Font::arial);
    window.draw_text({o.x + 15, o.y + 175}, soundStatus, Color::dark_slateblue, 14, Font::arial_italic);

    window.draw_circle(ball, 14, Color::teal, Color::dark_slategray);

    // A marker that follows the pointer inside this area, filled while the
    // left button is held.
    const Point mouse = window.get_mouse_coordinates();
    if (mouse.x > o.x && mouse.x < o.x + AREA_WIDTH && mouse.y > o.y && mouse.y < o.y + AREA_HEIGHT) {
        const Color fill = window.is_left_mouse_button_down() ? Color::tomato : Color::transparent;
        window.draw_circle(mouse, 8, fill, Color::black);
    }
}

Point moveBall(const AnimationWindow& window, Point ball) {
    constexpr int STEP = 4;
    constexpr int RADIUS = 14;
    if (window.is_key_down(KeyboardKey::LEFT)) ball.x -= STEP;
    if (window.is_key_down(KeyboardKey::RIGHT)) ball.x += STEP;
    if (window.is_key_down(KeyboardKey::UP)) ball.y -= STEP;
    if (window.is_key_down(KeyboardKey::DOWN)) ball.y += STEP;
    ball.x = std::clamp(ball.x, INPUT_AREA.x + RADIUS, INPUT_AREA.x + 270 - RADIUS);
    ball.y = std::clamp(ball.y, INPUT_AREA.y + 200 + RADIUS, INPUT_AREA.y + AREA_HEIGHT - RADIUS);
    return ball;
}

}  // namespace

int main(int, char*[]) {
    AnimationWindow window(50, 50, WINDOW_WIDTH, WINDOW_HEIGHT, "Vantor toolkit demo");
    window.setBackgroundColor(Color::white_smoke);

    Vantor::Image picture = demo::makeDemoPicture();
    const demo::BeepFile beepFile;
    Vantor::Audio beep(beepFile.path());
    std::string soundStatus = "Press space for a beep.";

    Point ball = BALL_START;
    double angle = 0.0;
    bool spinning = true;

    // Widgets are registered by reference: they live as long as the loop runs.
    // Placed clear of the text lines: a text's panel reaches far to the right
    // of it and would take the pointer from a widget underneath.
    Vantor::Button spinButton({INPUT_AREA.x + 290, INPUT_AREA.y + 228}, 110, 30, "Stop spinning");
    spinButton.setCallback([&spinning, &spinButton] {
        spinning = !spinning;
        spinButton.setLabel(spinning ? "Stop spinning" : "Spin");
    });
    window.add(spinButton);

    int frame = 0;
    while (!window.should_close()) {
        if (window.is_key_down(KeyboardKey::ESCAPE)) {
            window.close();
        }
        // One beep per press, however short the tap; holding the key does
        // not repeat it.
        if (window.was_key_pressed(KeyboardKey::SPACE)) {
            try {
                window.play_audio(beep);
                soundStatus = "Beep!";
            } catch (const std::runtime_error& error) {
                // No sound card is no reason to stop the demo.
                soundStatus = std::string("No sound: ") + error.what();
            }
        }

        const float wheel = window.get_delta_mouse_wheel();
        angle += (spinning ? 1.5 : 0.0) + 15.0 * wheel;
        ball = moveBall(window, ball);

        window.draw_text({20, 14}, "Vantor toolkit demo", Color::black, 32, Font::arial_bold);
        window.draw_text({22, 54}, "Shapes, text, images, sound, widgets and input, drawn anew every frame.",
                         Color::dim_gray, 16, Font::arial_italic);
        drawArea(window, SHAPES_AREA, "Shapes");
        drawArea(window, IMAGES_AREA, "Images");
        drawArea(window, TEXT_AREA, "Text");
        drawArea(window, INPUT_AREA, "Mouse, keyboard and sound");
        drawShapes(window, frame);
        drawImages(window, picture, angle);
        drawText(window);
        drawInput(window, ball, soundStatus, wheel);

        window.next_frame();
        frame++;
    }
    return 0;
}
