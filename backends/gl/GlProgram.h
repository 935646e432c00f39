#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "backends/gl/Shaders.h"

namespace kestrel {

// A linked GL program with its uniform locations looked up once. Needs a current context.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links `source` for `dialect` with `defines` before both bodies; false with
    // the compiler's log in `error`.
    bool Build(const ShaderSource& source, ShaderDialect dialect, std::string& error, std::string_view defines = {});
    unsigned id() const { return program_; }
    // -1 for a uniform the program does not use.
    int Uniform(const char* name);
    void Use() const;

private:
    unsigned program_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace kestrel
