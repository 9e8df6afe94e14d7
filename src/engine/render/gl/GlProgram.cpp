/*
 * Turns GLSL text into linked programs and sets up the vertex arrays that feed them. Build
 * compiles the two stages through CompileStage, links them and keeps the result in program_; a
 * failure at either step fills the caller's error text with the driver's log. NewVertexArray comes
 * before FloatAttribute, which works on whatever array and buffer are bound at that moment.
 */
#include "engine/render/gl/GlProgram.h"

namespace engine::gl {
namespace {

/// The driver's message about a shader or a program that failed.
std::string InfoLog(GLuint object, bool isProgram) {
    // A longer log is cut to 2047 characters and a terminating zero; the zero fill makes an empty
    // log an empty string.
    char log[2048] = {};
    if (isProgram) glGetProgramInfoLog(object, sizeof log, nullptr, log);
    else glGetShaderInfoLog(object, sizeof log, nullptr, log);
    return log;
}

/// Compiles one stage; 0 with `error` set on failure.
GLuint CompileStage(GLenum stage, const std::string& source, const std::string& name, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    error = "shader \"" + name + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            ") does not compile: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GLuint NewVertexArray(GLuint& arrayBuffer) {
    GLuint array = 0;
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &arrayBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
    return array;
}

// The attribute remembers the array buffer bound now, so binding another one later does not
// redirect it. GL takes the byte offset in the form of a pointer.
void FloatAttribute(GLuint location, GLint components, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

bool GlProgram::Build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource,
                      std::string& error, const std::string& defines) {
    // GLSL wants #version ahead of the rest, so the defines go after it and not in front.
    const std::string head = "#version 330 core\n" + defines;
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, head + vertexSource, name, error);
    if (!vertex) return false;
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, head + fragmentSource, name, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are merely marked here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    // The log has to be read before Destroy deletes the program that holds it.
    error = "shader \"" + name + "\" does not link: " + InfoLog(program_, true);
    Destroy();
    return false;
}

void GlProgram::Destroy() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
}

}  // namespace engine::gl
