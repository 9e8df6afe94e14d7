/*
 * Holds RGBA images in memory and tracks which texture ids have died. A destructor only queues its
 * id; the back-end collects the queue with TakeReleased and frees the uploads itself.
 */
#include "engine/render/Texture2D.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

std::uint32_t nextTextureId = 1;

std::vector<std::uint32_t>& Released() {
    static std::vector<std::uint32_t> ids;
    return ids;
}

}  // namespace

Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      id_(nextTextureId++),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0) {}

Texture2D::~Texture2D() { Released().push_back(id_); }

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& file, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // The last argument forces four channels whatever the file holds, so the decoded data has
    // exactly the size of pixels_ and can be copied whole.
    stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = file.string() + ": can't read the image (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(width, height);
    std::memcpy(texture->pixels_.data(), data, texture->pixels_.size());
    stbi_image_free(data);
    return texture;
}

std::vector<std::uint32_t> Texture2D::TakeReleased() {
    std::vector<std::uint32_t> ids;
    // Swapping empties the queue, so each id is handed out once.
    ids.swap(Released());
    return ids;
}

}  // namespace engine
