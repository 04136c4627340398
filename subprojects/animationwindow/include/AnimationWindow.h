#pragma once

#include "Color.h"
#include "Font.h"
#include "InputEvent.h"
#include "KeyboardKey.h"
#include "Point.h"
#include "TextBounds.h"
#include "Widget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor {

class Image;
class Audio;
enum class FlipImage : int;
struct ImagePlacement;

namespace internal {
class Canvas;
class FrameLoop;
class GuiLayer;
class InputState;
}  // namespace internal

// A window with a 2D renderer, an immediate-mode GUI and a frame loop that the
// caller drives:
//
//     Vantor::AnimationWindow window(50, 50, 800, 600, "demo");
//     while (!window.should_close()) {
//         window.draw_circle({100, 100}, 40, Vantor::Color::orange);
//         window.next_frame();
//     }
//
// Text and widgets are GUI content: they are drawn over the shapes and images
// of the same frame whatever the order of the calls.
//
// A program that shows something only when it changes (a tool's window
// rather than a game) waits for input between its frames instead of
// drawing 60 of them a second; see wait_for_input.
class AnimationWindow {
public:
    // Opens the window at screen position (x, y) with a drawing area of
    // width x height pixels. Throws std::runtime_error when SDL, the window,
    // the renderer or the fonts cannot be set up.
    AnimationWindow(int x = 50, int y = 50, int width = 1024, int height = 768,
                    const std::string& title = "Animation Window");
    // The same for a window that follows the display's scale (see Display
    // scale below): displayScale is a scale (1.5 for 150%), or
    // DESKTOP_SCALE for the one the desktop is set to, followed from then on.
    // Position, size and everything drawn are in the window's layout units,
    // which the scale turns into the display's pixels.
    //
    //     Vantor::AnimationWindow window(50, 50, 500, 300, "tool", Vantor::AnimationWindow::DESKTOP_SCALE);
    AnimationWindow(int x, int y, int width, int height, const std::string& title, float displayScale);
    ~AnimationWindow();

    AnimationWindow(const AnimationWindow&) = delete;
    AnimationWindow& operator=(const AnimationWindow&) = delete;

    // --- Frame loop -------------------------------------------------------
    // Updates the widgets, draws the GUI over the frame, shows it, collects
    // input and clears the drawing surface for the next frame.
    void next_frame();
    bool should_close() const;
    // Asks the caller's loop to end; releases nothing.
    void close();
    // When true, frames are drawn over the previous one instead of a cleared surface.
    void keep_previous_frame(bool keep);
    // Whether next_frame shows the frame at the display's next refresh,
    // waiting for it (true, what every window starts with), or at once
    // (false). Without the wait the caller paces its frames itself, and can
    // show a frame as soon as something new is there to show; on a display
    // that no compositor manages, a frame may then tear.
    //
    //     window.set_vsync(false);
    //     while (!window.should_close()) { draw(); window.next_frame(); window.wait_for(1.0 / 60); }
    void set_vsync(bool waitForRefresh);
    // Registers a widget by reference; the caller keeps it alive. The order
    // of registration is the keyboard's focus order.
    void add(Widget& widget);

    Point getWindowDimensions() const;
    int width() const;
    int height() const;
    // Resizes the window's drawing area to width x height pixels; its
    // top-left corner stays where it is. A size that would reach past the
    // usable area of the display the window is on (its edges, less the
    // taskbars and docks the system reserves) is reduced to end there, and
    // one below 1 pixel is raised to 1. The user may resize the window
    // later, and a window manager may choose another size; width() and
    // height() tell the size it has.
    void set_window_size(int width, int height);
    // Stores the color and clears the whole drawing surface with it at once.
    void setBackgroundColor(Color color);
    // Releases renderer, window and GUI; safe to call any number of times.
    void destroy();

    // GUI panels: a transparent, borderless GUI window at a point of this
    // window, holding one row, in which toolkit users place their own GUI
    // content. Always used in pairs. With width and height both 0 the panel
    // reaches to the window's right and bottom edges.
    void startNuklearDraw(Point position, std::string name, std::uint32_t width = 0, std::uint32_t height = 0);
    void endNuklearDraw();

    // --- The display -------------------------------------------------------
    // Whether the windows have no display to show on: SDL's video runs on
    // a driver that draws into memory only (offscreen or dummy), which SDL
    // falls back to where no display is available (no DISPLAY on X11) or
    // SDL_VIDEODRIVER chose. Such a window opens, but nobody can see it or
    // close it. SDL's video must be running (once any window exists, it is);
    // false before.
    //
    //     if (Vantor::AnimationWindow::is_headless()) { throw std::runtime_error("no display to show the window on"); }
    static bool is_headless();

    // --- Display scale ----------------------------------------------------
    // A display of 192 dots per inch shows a window of 500 x 300 pixels at
    // half the size that one of 96 does. A window that asks for it (the
    // constructor above, or set_display_scale) is scaled: the program keeps
    // drawing in its layout units (positions, sizes, font sizes, and what
    // width(), height() and get_mouse_coordinates() tell), and the window
    // multiplies them by its scale: its size, shapes, images, text and
    // widgets. Fonts are baked at the scaled size, so text stays sharp.
    // Images are drawn at their layout size times the scale: a picture
    // made for the display's pixels (its layout size times display_scale())
    // and drawn at its layout size shows pixel for pixel.
    //
    //     const int w = std::lround(120 * window.display_scale());   // pixels of a 120-unit box
    //     picture.setArgbPixels(renderPage(w), w, h);
    //     window.draw_image({20, 20}, picture, 120, 160);
    //
    // A window that does not ask keeps the scale 1, the display's pixels.
    //
    // Where the desktop's scale is found: on X11, Xft.dpi of the resource
    // database (xrdb; 192 is 2) or GDK_SCALE, the larger when both are set;
    // on Windows, the DPI of the window's monitor (the program's manifest
    // declares per-monitor DPI awareness; otherwise Windows says 96);
    // elsewhere, or when these say nothing, the display's DPI as SDL reports
    // it. Scales are rounded to quarters (1, 1.25, 1.5, 2, ...), and are
    // kept between 0.5 and 8.
    static constexpr float DESKTOP_SCALE = 0.0f;
    // The desktop's scale for a window on the main display; SDL's video
    // must be running (once any window exists, it is).
    static float desktop_display_scale();
    // The window's scale: how many display pixels one layout unit takes.
    float display_scale() const;
    // Scales the window from now on, the next frame on: its size in layout
    // units stays, its size in pixels changes, its fonts are baked anew.
    // DESKTOP_SCALE takes the desktop's scale and follows it as the window
    // moves to a monitor of another scale; 1 turns scaling off. Call it
    // between frames (not from a widget's callback).
    void set_display_scale(float scale);

    // --- Shapes -----------------------------------------------------------
    void draw_circle(Point centre, int radius, Color color = Color::black, Color borderColor = Color::transparent);
    void draw_rectangle(Point topLeftPoint, int width, int height, Color color = Color::black,
                        Color borderColor = Color::transparent);
    void draw_line(Point start, Point end, Color color = Color::black);
    void draw_triangle(Point vertex0, Point vertex1, Point vertex2, Color color = Color::black);
    void draw_quad(Point vertex0, Point vertex1, Point vertex2, Point vertex3, Color color = Color::black);
    // Angles in degrees, 0 to 360, counter-clockwise from the positive x axis.
    void draw_arc(Point centre, int width, int height, int start_degree, int end_degree, Color color = Color::black);

    // --- Text -------------------------------------------------------------
    // The message is UTF-8. Characters the face lacks are taken from another
    // installed font that has them (found through fontconfig where the
    // system has it), at the same size and on the same baseline; characters
    // no installed font has show as '?'. Each character is laid out on its
    // own, left to right: right-to-left scripts (Arabic, Hebrew) and scripts
    // whose letters join or reorder (Arabic, the Indic scripts) show
    // unshaped, in the order of the text. Characters beyond U+FFFF show as
    // '?'.
    void draw_text(Point position, std::string message, Color color = Color::black, std::uint32_t fontSize = 20,
                   Font font = Font::arial);
    // Where draw_text lays the message out in this size and face, relative
    // to the position it is given (TextBounds.h): exactly as it is drawn,
    // character by character, the fallback fonts' characters included, in
    // the window's layout units at any display scale, as draw_text's sizes
    // are. Callable at any time while the window exists, in a frame or
    // between frames; a size and face that no text used yet are baked now,
    // as draw_text would. Throws std::invalid_argument for font size 0, as
    // draw_text does; a destroyed window measures every text as empty.
    //
    //     const int width = window.measure_text(std::to_string(page), 15).width;
    TextBounds measure_text(std::string_view message, std::uint32_t fontSize = 20, Font font = Font::arial) const;

    // --- Images and audio -------------------------------------------------
    void draw_image(Point topLeftPoint, Image& image, int width = 0, int height = 0, double angle = 0,
                    Point rotationCenter = {0, 0});
    void draw_image_region(Point topLeftPoint, Image& image, int width, int height, Point regionTopLeft,
                           int regionWidth, int regionHeight, FlipImage flip);
    void draw_image_region(Point topLeftPoint, Image& image, int width, int height, Point regionTopLeft,
                           int regionWidth, int regionHeight);
    // The whole picture as large as fits into the box at boxTopLeft,
    // boxWidth x boxHeight, its proportions kept, centred in the box
    // (fitIntoBox, Image.h). Returns where it went, e.g. to frame it:
    //
    //     const Vantor::ImagePlacement shown = window.draw_image_fitted({20, 20}, page, 120, 160);
    //     window.draw_rectangle(shown.topLeft, shown.width, shown.height, Color::transparent, Color::red);
    ImagePlacement draw_image_fitted(Point boxTopLeft, Image& image, int boxWidth, int boxHeight);
    void play_audio(Audio& audio, int loops = 0);

    // --- Drawing over the GUI ---------------------------------------------
    // Shapes and images are drawn below the GUI (text and widgets) of their
    // frame. What `drawing` draws lies over it: the function runs inside
    // this frame's next_frame, after the GUI is drawn and before the frame
    // is shown, for pictures that pop up over everything, like a page shown
    // large while the pointer rests on its thumbnail. Functions given in one
    // frame run in the order given, once; one given while they run belongs
    // to the next frame. Only shapes and images can be drawn there: text
    // (draw_text) drawn by such a function shows in no frame.
    //
    //     window.draw_over_gui([&] { window.draw_image_fitted({0, 0}, large, window.width(), window.height()); });
    void draw_over_gui(std::function<void()> drawing);

    // --- Input polling (state as of the last event pump) ------------------
    bool is_key_down(KeyboardKey key) const;
    // Whether the key went down (pressed) or up (released) at least once
    // since the previous frame, that is during the last event pump. A tap
    // shorter than a frame shows in both while is_key_down stays false; the
    // next next_frame resets them. Key repeats of a held key do not count.
    //
    //     if (window.was_key_pressed(KeyboardKey::SPACE)) { jump(); }
    bool was_key_pressed(KeyboardKey key) const;
    bool was_key_released(KeyboardKey key) const;
    Point get_mouse_coordinates() const;
    // Whether the pointer is over this window's drawing area now, as of the
    // last event pump. Once it has left, get_mouse_coordinates keeps telling
    // a point of the window (where it was last seen, or where it left).
    bool is_mouse_in_window() const;
    bool is_left_mouse_button_down() const;
    bool is_right_mouse_button_down() const;
    // The same for the mouse buttons: went down / up since the previous frame.
    bool was_left_mouse_button_pressed() const;
    bool was_left_mouse_button_released() const;
    bool was_right_mouse_button_pressed() const;
    bool was_right_mouse_button_released() const;
    // Vertical wheel movement of the last wheel event of the latest frame.
    float get_delta_mouse_wheel() const;
    // The key, mouse button and wheel events since the previous frame (that
    // is, of the last event pump) in the order they happened, each with the
    // modifiers held at it (InputEvent.h); empty when there were none. Where
    // was_key_pressed tells whether a key went down, these tell each time it
    // did: a key pressed twice between two frames shows twice, a chord that
    // arrives with its press and release between the same two frames (as
    // `xdotool key ctrl+o` sends it) shows with its modifiers, and the
    // repeats of a held key show as repeats. The GUI, widgets and text
    // fields get the same events as ever: see text_field_has_keyboard for
    // keys that a text field uses too.
    const std::vector<InputEvent>& get_input_events() const;
    // The files dropped onto the window since the previous frame, as paths
    // in UTF-8 (as SDL delivers them), in the order they were dropped; empty
    // when nothing was dropped. A dropped folder is listed like a file.
    const std::vector<std::string>& get_dropped_files() const;

    // --- Keyboard focus ---------------------------------------------------
    // Buttons and text fields can be used without a mouse. The focus order
    // is the order of add(); hidden and disabled widgets are skipped, and
    // so are widgets that take no keyboard input. Ctrl+Tab moves the focus
    // to the next widget and Ctrl+Shift+Tab to the previous one, wrapping
    // around; Tab and Shift+Tab do the same except in a text field, which
    // types Tab (and Enter) as text. Enter or Space presses a focused
    // button: its callback runs as for a click. A focused text field takes
    // the typed text. A click on a widget focuses it too; a click on
    // nothing takes the focus away.
    //
    // The focused widget shows a ring around it, 2 pixels of blue, while
    // the focus came from the keyboard or from focus(); a text field shows
    // it also when clicked, a clicked button only once a key is used on it.
    //
    // Gives the keyboard focus to a registered, visible and enabled button
    // or text field, as Ctrl+Tab would, from the next frame on: a text
    // field takes the typed text from the frame after that, its cursor at
    // the end of its text (or where it was, when it was the field edited
    // last). Returns false, and leaves the focus where it was, for any
    // other widget.
    //
    //     window.focus(firstPageField);
    bool focus(Widget& widget);
    // The widget that has the keyboard focus, or null.
    Widget* get_focused_widget() const;
    // Whether a text field has the keyboard: it was being edited in the
    // frame before this one, and takes typed text and its editing keys (the
    // arrows, Home, End, Space as a character) from the events to come. A
    // program's own keys that would do something else while a field is
    // edited (a view's arrows, Space) leave them to the field while this is
    // true. Chords with Ctrl, Alt or the system key type nothing into a
    // field.
    //
    //     if (!window.text_field_has_keyboard() && window.was_key_pressed(KeyboardKey::SPACE)) { togglePause(); }
    bool text_field_has_keyboard() const;
    // Takes the keyboard focus away, as a click on nothing does: for a
    // window that hands the keys to something of its own (Space to a view
    // rather than to the button that opened it). Between frames.
    void clear_focus();

    // --- Waiting for input --------------------------------------------------
    // Waits, without using the processor, until something may change what
    // the window shows, at most maxSeconds; the time a caller's loop would
    // otherwise spend drawing frames nobody needs. Call it between frames,
    // after next_frame:
    //
    //     while (!window.should_close()) {
    //         drawEverything(window);
    //         window.next_frame();
    //         window.wait_for_input(0.5);
    //     }
    //
    // It returns at once while the window still has input to hand to the
    // GUI (which gets fast input spread over a few frames) or while the GUI
    // needs frames to answer input it got: to show hovering, presses and
    // the results of callbacks, and a keyboard focus that moved; or while
    // files dropped onto the window wait for the next frame to take them
    // (get_dropped_files); then the loop draws on without delay. Otherwise
    // it blocks until the system reports an event (input, a window to
    // redraw, a close), another thread calls wake_up, the cursor of the text
    // field being edited blinks, a tooltip is due, or maxSeconds have passed. The event itself is left
    // for next_frame to take. maxSeconds bounds how late anything else the
    // loop draws can show (a clock; a result that no wake_up announces).
    //
    // Returns false when the time ran out: maxSeconds, or the moment a blink
    // or a tooltip is due; true otherwise: an event, a wake-up, frames still
    // to draw, or a closed (should_close) or destroyed window, for which it
    // does not wait. A negative or NaN time does not wait either; an
    // infinite one waits without a limit.
    bool wait_for_input(double maxSeconds);
    // Ends a wait_for_input under way in the window's thread, or makes the
    // next one return at once: for a thread whose result the window is to
    // show. Safe to call from any thread while the window exists.
    //
    //     worker = std::thread([&] { result = compute(); window.wake_up(); });
    void wake_up();
    // Whether wait_for_input would return at once without asking the system
    // for events: the window holds input the GUI has not been given yet or
    // not yet answered in a frame, files dropped for the next frame to take
    // (get_dropped_files), or a wake-up is pending.
    bool has_pending_input() const;

    // --- Waiting and dialogs ----------------------------------------------
    // Keeps the current frame on screen, with live widgets, until the window
    // is closed; then destroys the window.
    void wait_for_close();
    // Sleeps, whatever happens meanwhile; see wait_for_input for a wait
    // that ends with input.
    void wait_for(double seconds);
    // Message boxes are the system's: on Windows they follow the monitor's
    // scale (the program's manifest declares it aware of it); on X11 SDL
    // draws them with the X server's own fonts, at their own size.
    void show_info_dialog(const std::string& message) const;
    void show_error_dialog(const std::string& message) const;

private:
    // The window's parts, each of one concern, behind pointers so that this
    // header needs neither the GUI library's headers nor the toolkit's
    // private ones; never null. The frame loop, declared last, goes first.
    // Keys, mouse, the frame's input events and dropped files.
    std::unique_ptr<internal::InputState> input;
    // The GUI: its context and fonts, panels, the widget pass, keyboard
    // focus and tooltips.
    std::unique_ptr<internal::GuiLayer> gui;
    // Shapes, images and text, and the drawings over the GUI.
    std::unique_ptr<internal::Canvas> drawing;
    // The SDL window and renderer, the frames, waiting for input and the
    // display's scale.
    std::unique_ptr<internal::FrameLoop> frames;
};

}  // namespace Vantor
