/*
 * Keeps the message building and the throw for bad vector indices out of the header templates.
 */
#include "engine/math/VectorOps.h"

#include <stdexcept>
#include <string>

namespace engine {

void ThrowVectorIndexOutOfRange(const char* typeName, int index) {
    throw std::out_of_range(std::string(typeName) + " index " + std::to_string(index) + " is out of range");
}

}  // namespace engine
