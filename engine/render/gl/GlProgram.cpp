/*
 * Turns a vertex and a fragment body into one linked GL program. Build puts VersionHeader before
 * each body, compiles both, links them, and replaces the held program only once that has worked,
 * so a Build that throws leaves the earlier program in use. Uniform locations belong to the
 * program they were asked of and must be fetched again after another Build. The context must be
 * current for all of this, and for destroying a built program.
 */
#include "engine/render/gl/internal/GlProgram.h"

#include "engine/core/Errors.h"
#include "engine/render/gl/internal/GlApi.h"

#include <vector>

namespace engine {
namespace {
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating null and is 0 when there is no log; one zeroed
    // char at least keeps text.data() a valid, empty string then.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint Compile(GLenum stage, const std::string& source, std::string_view name) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log goes away with the shader, so it is copied out before the delete.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw InvalidOperationError("the " + std::string(name) +
                                    (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                    " shader does not compile: " + log);
    }
    return shader;
}
} // namespace

GlProgram::~GlProgram() {
    if (program_)
        glDeleteProgram(program_);
}

std::string GlProgram::VersionHeader(bool fragment) {
#if MELODEX_GL_ES
    // ES fragment shaders have no default precision for floats, so a body declaring plain floats
    // would not compile without this line. The version has to come first in the source, hence a
    // prefix.
    return fragment ? "#version 300 es\nprecision highp float;\nprecision mediump int;\n"
                    : "#version 300 es\nprecision highp float;\n";
#else
    (void)fragment;
    return "#version 330 core\n";
#endif
}

void GlProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, VersionHeader(false) + std::string(vertexBody), name);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, VersionHeader(true) + std::string(fragmentBody), name);
    } catch (...) {
        // The vertex shader is a bare GL name that no destructor frees, so it is released here
        // before the exception travels on.
        glDeleteShader(vs);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them when the program itself is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        throw InvalidOperationError("the " + std::string(name) + " shader program does not link: " + log);
    }
    if (program_)
        glDeleteProgram(program_);
    program_ = program;
}

void GlProgram::Use() const {
    glUseProgram(program_);
}

int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

} // namespace engine
