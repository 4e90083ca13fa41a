/*
 * Builds a GL program from a vertex and a fragment source and owns its handle. The constructor
 * compiles both stages, links them, and stores the handle only when everything succeeded, so a
 * handle of 0 marks a failed or moved-from program. Construction, use and destruction need a
 * current GL context.
 */
#include "engine/window/ShaderProgram.h"

#include "engine/log/Log.h"

#include <epoxy/gl.h>
#include <utility>

namespace engine {

namespace {
GLuint Compile(const std::string& name, GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        Log::Error("shader " + name + (type == GL_VERTEX_SHADER ? " (vertex): " : " (fragment): ") + info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

ShaderProgram::ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // Compiled even when the vertex stage failed, so one run logs the errors of both.
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vs && fs) {
        GLuint p = glCreateProgram();
        glAttachShader(p, vs);
        glAttachShader(p, fs);
        glLinkProgram(p);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (ok) {
            program_ = p;
        } else {
            char info[1024] = {};
            glGetProgramInfoLog(p, sizeof info, nullptr, info);
            Log::Error("shader " + name + " (link): " + info);
            glDeleteProgram(p);
        }
    }
    // A linked program keeps its attached shaders alive, so this only gives up our hold on them.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

// Zeroing the source leaves its destructor nothing to delete.
ShaderProgram::ShaderProgram(ShaderProgram&& o) noexcept : program_(std::exchange(o.program_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& o) noexcept {
    if (this != &o) {
        if (program_) glDeleteProgram(program_);
        program_ = std::exchange(o.program_, 0);
    }
    return *this;
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

// GL gives -1 for a name that is not an active uniform.
int ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

} // namespace engine
