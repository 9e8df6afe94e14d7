#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine::gl {

/// A linked vertex + fragment shader program and its uniform setters.
class GlProgram {
public:
    /// Compiles and links GLSL 3.30 sources, `defines` ("#define FOG_MODE 1\n" …) put before both; on
    /// failure returns false with `error` naming the program, the stage and the driver's log.
    bool Build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource,
               std::string& error, const std::string& defines = {});
    void Destroy();
    void Use() const { glUseProgram(program_); }

    /// The uniform's location (−1 when the driver optimised it away, which the setters ignore).
    GLint Location(const char* uniform) const { return glGetUniformLocation(program_, uniform); }
    static void Set(GLint location, const Matrix4x4& value) { glUniformMatrix4fv(location, 1, GL_FALSE, value.m); }
    static void Set(GLint location, Vector3 value) { glUniform3f(location, value.x, value.y, value.z); }
    static void Set(GLint location, Color value) { glUniform4f(location, value.r, value.g, value.b, value.a); }
    static void Set(GLint location, float value) { glUniform1f(location, value); }
    static void Set(GLint location, int value) { glUniform1i(location, value); }

private:
    GLuint program_ = 0;
};

/// Makes a vertex array and an array buffer for it, both left bound; returns the array.
GLuint NewVertexArray(GLuint& arrayBuffer);

/// Enables vertex attribute `location` of the bound vertex array: `components` floats at `offset`
/// in each `stride`-byte element of the bound array buffer.
void FloatAttribute(GLuint location, GLint components, GLsizei stride, std::size_t offset);

}  // namespace engine::gl
