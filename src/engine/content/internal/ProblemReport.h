#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::content {

/// A place in a content file: the file as messages name it, the object path ("Track/Chunk 2") and
/// the field path ("Chunk.points[2].position"), either of which may be empty. The file and object
/// are views of what the builder holds while it reads the place: a location lives on the stack of
/// the code that reads there, and only a message made of it is kept.
struct Location {
    std::string_view file;
    std::string_view object;
    std::string field;
};

/// Appends one step to a location's field path for as long as it lives: ".name" (or "name" at the
/// start) for a field, "[index]" for a list element.
class FieldStep {
public:
    FieldStep(Location& where, std::string_view name);
    FieldStep(Location& where, std::size_t index);
    ~FieldStep() { where_.field.resize(previousSize_); }
    FieldStep(const FieldStep&) = delete;
    FieldStep& operator=(const FieldStep&) = delete;

private:
    Location& where_;
    std::size_t previousSize_;
};

/// The problems found in content, each one message naming where it is:
/// "assets/scenes/Level_03.scene.json: Track/Chunk 2 › Chunk.spline: no object with id "spl"".
///
/// Two kinds of problem are kept apart because they do not fail the file, though checking content
/// lists them with the others: problems in the calls wired to an event (the call is kept as a broken
/// one that logs when first invoked, and the rest of the event still runs), and warnings (a retired
/// field), which whoever loads the file logs.
class ProblemReport {
public:
    void Add(const Location& where, std::string_view message);
    /// Adds a message that already names its place.
    void AddText(std::string message) { problems_.push_back(std::move(message)); }
    /// Adds a problem of an event's wiring, which does not fail the file.
    void AddBinding(std::string message) { bindingProblems_.push_back(std::move(message)); }
    /// Adds a warning, which does not fail the file either.
    void AddWarning(std::string message) { warnings_.push_back(std::move(message)); }

    /// The problems that fail the file.
    const std::vector<std::string>& problems() const { return problems_; }
    std::size_t count() const { return problems_.size(); }
    bool empty() const { return problems_.empty(); }
    const std::vector<std::string>& bindingProblems() const { return bindingProblems_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    /// Every problem: those that fail the file first, then the wiring ones, then the warnings.
    std::vector<std::string> Take();

private:
    std::vector<std::string> problems_;
    std::vector<std::string> bindingProblems_;
    std::vector<std::string> warnings_;
};

/// Logs what loading for the game found: each problem that fails the file as an error, each warning
/// as a warning (wiring problems log themselves when their event is first invoked).
void LogReport(const ProblemReport& report);

/// A place as messages name it: "assets/scenes/Main.scene.json: Menus/Lose › Button.onClick[0]".
std::string DescribePlace(const Location& where);
/// The message `ProblemReport::Add` makes for a place and a text: the place, ": ", the text.
std::string DescribeProblem(const Location& where, std::string_view message);

/// `text` in double quotes, with quotes and control characters escaped, for messages.
std::string Quote(std::string_view text);

}  // namespace engine::content
