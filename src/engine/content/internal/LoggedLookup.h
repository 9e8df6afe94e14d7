#pragma once
#include <string>
#include <string_view>

#include "engine/content/internal/ContentLibrary.h"
#include "engine/core/Log.h"

namespace engine::content {

/// Runs `lookup(library, problems)` in the open folder for a call from game code and logs what went
/// wrong: the file's own problems, then why nothing came back. A missing file is logged only when
/// `missingIsError`. Answers `T(value)`, or an empty `T` on any failure.
template <class T, class Lookup>
T LoggedLookup(std::string_view caller, std::string_view name, bool missingIsError, std::string_view missingWhat,
               Lookup&& lookup) {
    ContentLibrary* library = CurrentLibrary();
    if (!library) {
        Log::Error(Log::Format("{0}(\"{1}\"): no assets folder is open (Content::Initialise)", caller, name));
        return T{};
    }
    ProblemReport problems;
    auto found = lookup(*library, problems);
    LogReport(problems);
    if (!found.error.empty())
        Log::Error(Log::Format("{0}: {1}", caller, found.error));
    else if (!found.found && missingIsError)
        Log::Error(Log::Format("{0}: no {1} {2}", caller, missingWhat, Quote(name)));
    return found.error.empty() ? T(found.value) : T{};
}

}  // namespace engine::content
