#pragma once

namespace blankpages {

// Why the blank pages of a file that reads cannot be found, as data: the
// front ends' words for it are in messages/BlankPageMessages.h.
enum class BlankPagesFailure {
    documentDoesNotOpen,  // the render worker cannot open the document
    needsPassword,        // it needs its password for rendering
    workerUnavailable,    // no render worker can be started
    cannotRender,         // the worker fails on it otherwise
};

}  // namespace blankpages
