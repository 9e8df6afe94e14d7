#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// An image kept on the CPU side (sprites, glyph atlases): the graphics back-end uploads it on first
/// use and again whenever `version` moves. Rows run top to bottom, four bytes per pixel (RGBA, not
/// premultiplied).
class Texture2D {
public:
    Texture2D(int width, int height);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Unique for the run; the back-end keys its upload by it.
    std::uint32_t id() const { return id_; }
    /// Bumped by `MarkChanged`; the back-end re-uploads when it differs from what it holds.
    std::uint64_t version() const { return version_; }

    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Call after writing `pixels()`.
    void MarkChanged() { ++version_; }

    /// Decodes a PNG (or any format stb_image reads); on failure returns nullptr and sets `error`
    /// to a message naming the file.
    static std::shared_ptr<Texture2D> Load(const std::filesystem::path& file, std::string& error);

    /// Back-end only: ids of textures destroyed since the last call, so their uploads can be freed.
    static std::vector<std::uint32_t> TakeReleased();

private:
    int width_;
    int height_;
    std::uint32_t id_;
    std::uint64_t version_ = 1;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
