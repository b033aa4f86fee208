// A GL program and the values of its uniforms. It is compiled when first drawn with, and again after the GL context
// was lost; docs/formats.md gives the names that a fragment source has to use.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/RefPtr.h"
#include "engine/render/GlObject.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Texture;

// A node with uniforms of its own sets them in its draw() and then calls the base. What was queued under other
// values is drawn first, and nodes with equal values still share a draw call.
class ShaderProgram : public Object {
public:
    enum Attribute : unsigned { kPosition = 0, kColor = 1, kTexCoord = 2 };
    static constexpr int kNoUniform = -1;

    // Position, texture and colour.
    static ShaderProgram* getStandard();
    static std::string_view getStandardVertexSource();

    // `name` is for the log.
    explicit ShaderProgram(std::string name);
    // Builds it anew in place: holders keep their pointer, and uniforms their locations and values.
    void setSource(std::string fragmentSource, std::string_view vertexSource = getStandardVertexSource());

    int getUniformLocation(std::string_view name);
    void setUniform(int location, int value);
    void setUniform(int location, float x, float y);
    void setUniform(int location, const std::array<float, 4>& values);
    // For a sampler; the program finds it a texture unit, from 1 up.
    void setUniformTexture(int location, RefPtr<Texture> texture);

    // These need the GL context.

    // Compiles and links unless that has been tried. A failure is logged once.
    bool link();
    // For the renderer: makes it current, with its uniforms. False when it does not link.
    bool use(const float* modelViewProjection);

private:
    using Value = std::variant<std::monostate, int, std::array<float, 2>, std::array<float, 4>, RefPtr<Texture>>;

    struct Uniform {
        std::string name;
        Value value;
        int glLocation = kNoUniform;
        bool located = false;
    };

    void forgetProgram();
    void assign(int location, Value value);
    void sendUniforms();

    std::string m_name;
    std::string m_vertexSource;
    std::string m_fragmentSource;
    std::vector<Uniform> m_uniforms;
    GlObject m_glProgram;
    int m_matrixLocation = kNoUniform;
    bool m_linkTried = false;
};

} // namespace engine
