/*
 * Parses JSON text and CBOR bytes through one shared routine that feeds the library's parse events
 * to a tree builder counting depth. A failure drops the partly built tree and comes back as a
 * discarded value with a reason in `error`.
 */
#include "engine/core/JsonRead.h"

#include <nlohmann/json.hpp>

namespace engine::JsonRead {
namespace {

using Json = nlohmann::json;

/// Builds the tree as the library's own reader does, but stops at the first array or object past
/// `kMaxDepth` before the reader descends into it (the binary reader recurses per level).
class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

    // With `false` the base class reports a parse error by its return value instead of throwing.
    BoundedBuilder(Json& tree, std::string& error) : Base(tree, false), error_(error) {}

    // The depth check comes first, so a refused container never reaches the tree, and returning
    // false ends the parse.
    bool start_object(std::size_t length) { return Enter() && Base::start_object(length); }
    bool start_array(std::size_t length) { return Enter() && Base::start_array(length); }
    bool end_object() { return Leave() && Base::end_object(); }
    bool end_array() { return Leave() && Base::end_array(); }

    template <typename Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& exception) {
        error_ = Reason(exception);
        return Base::parse_error(position, token, exception);
    }

    /// The library's message without its "[json.exception.parse_error.101] " prefix.
    static std::string Reason(const std::exception& exception) {
        std::string_view reason = exception.what();
        // Cuts at the first "] " only, so brackets later in the message survive; a message without
        // one is kept whole.
        if (const std::size_t end = reason.find("] "); end != std::string_view::npos) reason.remove_prefix(end + 2);
        return std::string(reason);
    }

private:
    bool Enter() {
        // The outermost container counts as 1: level 512 is accepted and level 513 refused.
        if (++depth_ <= kMaxDepth) return true;
        error_ = "arrays and objects nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    bool Leave() {
        --depth_;
        return true;
    }

    std::string& error_;
    int depth_ = 0;
};

template <typename Input>
Json Parse(Input&& input, nlohmann::json::input_format_t format, std::string& error) {
    error.clear();
    Json root;
    BoundedBuilder builder(root, error);
    try {
        if (Json::sax_parse(std::forward<Input>(input), &builder, format) && error.empty()) return root;
    } catch (const Json::exception& exception) {
        // The library can throw even so, for example on a CBOR array length beyond what a vector
        // can hold. Exceptions of other types, such as `std::bad_alloc`, pass to the caller.
        error = BoundedBuilder::Reason(exception);
    }
    if (error.empty()) error = "not readable";
    return Json(Json::value_t::discarded);
}

}  // namespace

nlohmann::json Text(std::string_view text, std::string& error) {
    return Parse(text, Json::input_format_t::json, error);
}

nlohmann::json Cbor(std::span<const std::uint8_t> bytes, std::string& error) {
    return Parse(bytes, Json::input_format_t::cbor, error);
}

}  // namespace engine::JsonRead
