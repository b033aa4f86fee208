// Owns the name of one OpenGL object. It includes no GL header, so that the classes that hold one need none.
#pragma once

#include <utility>

namespace engine {

class GlObject {
public:
    enum class Kind { Texture, Buffer, Framebuffer, Renderbuffer, Program, VertexShader, FragmentShader };

    GlObject() = default;
    // Needs a current context.
    explicit GlObject(Kind kind);
    GlObject(GlObject&& other) noexcept : m_kind(other.m_kind), m_name(std::exchange(other.m_name, 0)) {}
    GlObject& operator=(GlObject other) noexcept {
        std::swap(m_kind, other.m_kind);
        std::swap(m_name, other.m_name);
        return *this;
    }
    ~GlObject();

    unsigned name() const { return m_name; }
    explicit operator bool() const { return m_name != 0; }

private:
    Kind m_kind = Kind::Texture;
    unsigned m_name = 0;
};

} // namespace engine
