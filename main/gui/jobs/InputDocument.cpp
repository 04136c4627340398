/*
 * Reads the page count of the chosen file in the background and hands it over in two steps:
 * pageCountArrived moves the outcome from `reader` to `arrivedReading`, and takeArrivedReading
 * moves it on to `latestReading` or reports that a password is needed.
 */
#include "gui/jobs/InputDocument.h"

#include "system/Utf8Path.h"

#include <utility>

namespace gui {

void InputDocument::choose(const std::filesystem::path& chosenFile) {
    file = chosenFile;
    typedPassword.clear();
    passwordTries = 0;
    reader.cancel();
    latestReading.reset();
    arrivedReading.reset();
}

void InputDocument::forget() {
    file.clear();
    typedPassword.clear();
    reader.cancel();
    latestReading.reset();
    arrivedReading.reset();
}

void InputDocument::readPageCount() {
    latestReading.reset();
    arrivedReading.reset();
    reader.start([input = sys::utf8FromPath(file), password = typedPassword](auto& run) {
        engine::readPageCount(input, password.empty() ? nullptr : password.c_str(),
                              [&run](engine::PageCountReading reading) { run.deliver(std::move(reading)); });
    });
}

void InputDocument::usePassword(sys::Secret password) {
    ++passwordTries;
    typedPassword = std::move(password);
}

bool InputDocument::readingPageCount() const {
    // Once pageCountArrived has emptied the reader, busy() is false, so the held reading is
    // checked too.
    return reader.busy() || arrivedReading.has_value();
}

bool InputDocument::pageCountArrived() {
    if (!arrivedReading) {
        arrivedReading = reader.takeOutcome();
    }
    return arrivedReading.has_value();
}

InputDocument::Arrival InputDocument::takeArrivedReading() {
    pageCountArrived();
    // exchange leaves `arrivedReading` empty; a plain move would leave it holding a moved-from
    // reading, which would arrive again.
    auto reading = std::exchange(arrivedReading, std::nullopt);
    if (!reading) {
        return Arrival::nothing;
    }
    if (reading->outcome == engine::PageCountReading::Outcome::passwordNeeded) {
        return Arrival::passwordNeeded;
    }
    latestReading = std::move(reading);
    return Arrival::reading;
}

}  // namespace gui
