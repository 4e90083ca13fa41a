#pragma once

#include <string>

namespace engine {

// A linked GLSL program. Compile or link errors are logged with the program's name and leave
// the program invalid.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& o) noexcept;
    ShaderProgram& operator=(ShaderProgram&& o) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    int Uniform(const char* name) const;

private:
    unsigned program_ = 0;
};

} // namespace engine
