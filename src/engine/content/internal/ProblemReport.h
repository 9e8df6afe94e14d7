#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::content {

/// A place in a content file: the file as messages name it, the object path ("Track/Chunk 2") and
/// the field path ("Chunk.points[2].position"), either of which may be empty.
struct Location {
    std::string file;
    std::string object;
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
class ProblemReport {
public:
    void Add(const Location& where, std::string_view message);
    /// Adds a message that already names its place.
    void AddText(std::string message) { problems_.push_back(std::move(message)); }

    const std::vector<std::string>& problems() const { return problems_; }
    std::size_t count() const { return problems_.size(); }
    bool empty() const { return problems_.empty(); }
    std::vector<std::string> Take() { return std::move(problems_); }

private:
    std::vector<std::string> problems_;
};

/// `text` in double quotes, with quotes and control characters escaped, for messages.
std::string Quote(std::string_view text);

}  // namespace engine::content
