#pragma once

#include "engine/PageCount.h"
#include "gui/jobs/BackgroundJob.h"
#include "system/Secret.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

namespace gui {

// The window's input document: the file chosen, the password the user typed
// for it, and its page count, read in the background (a BackgroundJob). Asking the user for a
// password is the window's; this keeps what they typed and how often.
class InputDocument {
public:
    // How often the user may type a wrong password before the file is given up.
    static constexpr int PASSWORD_TRIES = 3;

    // Takes `file` as the input (a file that does not exist is taken too),
    // with no password, no tries and no page count yet (a reading of the
    // file before is dropped); readPageCount reads it.
    void choose(const std::filesystem::path& file);
    // No file is chosen any more; a reading still running is dropped.
    void forget();
    // Starts reading the page count (afresh), with the password if there is
    // one: once the file is chosen, after a new password, or after a removal
    // whose output may have replaced the input. The result of a reading
    // started before is dropped.
    void readPageCount();

    // The chosen file; empty when none is chosen.
    const std::filesystem::path& path() const { return file; }
    bool chosen() const { return !file.empty(); }
    // The password as the user typed it; empty when none was needed.
    const sys::Secret& password() const { return typedPassword; }

    // Whether the user may type another password, or has had their tries
    // since the file was chosen or resetPasswordTries.
    bool passwordTriesLeft() const { return passwordTries < PASSWORD_TRIES; }
    // Takes a password the user typed, as one more try; the next reading
    // uses it.
    void usePassword(sys::Secret password);
    // Counts the tries afresh: "Remove" was pressed.
    void resetPasswordTries() { passwordTries = 0; }

    // `onReadingFinished` is called on the reading's thread once a page
    // count is read (or found unreadable): for a window that waits between
    // frames.
    explicit InputDocument(std::function<void()> onReadingFinished = {}) : reader(std::move(onReadingFinished)) {}

    // Whether the page count is being read (or read and not yet taken by
    // takeArrivedReading).
    bool readingPageCount() const;
    // Takes the page count once it is read, for takeArrivedReading; true
    // when it is there. Cheap: for a loop that looks for it between frames,
    // as nothing tells when it is there.
    bool pageCountArrived();
    // What takeArrivedReading found.
    enum class Arrival {
        nothing,         // no reading arrived
        reading,         // pageCount() holds it: the count, or why the file cannot be read
        passwordNeeded,  // the file needs a (different) password; the page count stays unknown
    };
    // Once a frame: takes a reading that arrived. When the file needs a
    // password, the caller asks the user for one (usePassword, then
    // readPageCount) or gives the file up (forget).
    Arrival takeArrivedReading();
    // The latest finished reading of the page count; none while it is read
    // or a password is waited for.
    const std::optional<engine::PageCountReading>& pageCount() const { return latestReading; }

private:
    std::filesystem::path file;
    sys::Secret typedPassword;
    // How many passwords the user typed since the file was chosen or the
    // tries were reset.
    int passwordTries = 0;
    std::optional<engine::PageCountReading> latestReading;
    // A reading taken by pageCountArrived, for takeArrivedReading.
    std::optional<engine::PageCountReading> arrivedReading;
    // Last: the readings end before what they use. A dropped one runs to
    // its end (the library cannot be interrupted) and is let go then.
    BackgroundJob<engine::PageCountReading> reader;
};

}  // namespace gui
