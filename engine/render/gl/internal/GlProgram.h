#pragma once
// One linked GLSL program of the GL device, written once for both GLSL 3.30 core and GLSL ES
// 3.00: the version line (and the ES precision line) is put in front of each stage here.
#include <string>
#include <string_view>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; throws InvalidOperationError with the compiler's log on failure.
    void Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);
    void Use() const;
    int Uniform(const char* name) const; // -1 when the program has no such active uniform
    unsigned int Name() const { return program_; }
    static std::string VersionHeader(bool fragment);

private:
    unsigned int program_ = 0;
};

} // namespace engine
