/*
 * Compiles a vertex and a fragment shader, links them into one GL program and remembers its
 * uniform locations. Build composes both texts for the dialect, and the new program replaces the
 * old one only after linking succeeds, so a failed rebuild leaves the previous program usable.
 */
#include "backends/gl/GlProgram.h"

#include <vector>

#include <fmt/format.h>

#include "backends/gl/GlApi.h"

namespace kestrel {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating zero and may be 0 when there is no log; one
    // zeroed byte then still gives a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return std::string(log.data());
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return std::string(log.data());
}

GLuint Compile(GLenum type, const std::string& text, const char* what, std::string& error) {
    const GLuint shader = glCreateShader(type);
    const char* src = text.c_str();
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = fmt::format("{} shader: {}", what, ShaderLog(shader));
        glDeleteShader(shader);
        // GL does not use 0 as a shader name, so Build can test for it.
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

bool GlProgram::Build(const ShaderSource& source, ShaderDialect dialect, std::string& error, std::string_view defines) {
    const std::string vs = Shaders::Compose(dialect, source.vertex, false, defines);
    const std::string fs = Shaders::Compose(dialect, source.fragment, true, defines);
    const GLuint v = Compile(GL_VERTEX_SHADER, vs, fmt::format("{} vertex", source.name).c_str(), error);
    if (v == 0) return false;
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fs, fmt::format("{} fragment", source.name).c_str(), error);
    if (f == 0) {
        glDeleteShader(v);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = fmt::format("{} program: {}", source.name, ProgramLog(program));
        glDeleteProgram(program);
        return false;
    }
    if (program_ != 0) glDeleteProgram(program_);
    program_ = program;
    // Locations belong to one linked program, so those of the replaced one may no longer fit.
    uniforms_.clear();
    return true;
}

int GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const int location = glGetUniformLocation(program_, name);
    // A location of -1 is stored too, which saves asking GL again; glUniform calls ignore that
    // location.
    uniforms_.emplace(name, location);
    return location;
}

void GlProgram::Use() const { glUseProgram(program_); }

}  // namespace kestrel
