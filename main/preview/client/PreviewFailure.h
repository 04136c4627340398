#pragma once

namespace preview {

// Why a page has no picture. The window shows such a page as an empty frame
// with its number, whatever the reason; the reasons are for tests and logs.
enum class PreviewFailure {
    cannotOpen,         // the document is missing, unreadable, not a PDF or damaged beyond repair
    needsPassword,      // the document is encrypted and the password given does not open it
    noSuchPage,         // the page is outside the document
    cannotRender,       // the PDF library could not render the page
    crashed,            // the worker died on it (or answered nonsense)
    timedOut,           // the worker took longer than the time limit and was stopped
    workerUnavailable,  // no worker could be started
};

}  // namespace preview
