// Owns the name of one OpenGL object. It includes no GL header, so that the classes that hold one need none.
#pragma once

#include <cstdint>
#include <utility>

namespace engine {

class GlObject {
public:
    enum class Kind { Texture, Buffer, Framebuffer, Renderbuffer, Program, VertexShader, FragmentShader };

    // The context has gone, and every object with it; the next one is new. Objects from before name nothing now,
    // so their holders build them again when next asked, and dropping them calls no driver.
    static void forgetContext() { ++s_context; }
    // Changes when the context is lost, for what holds GL state without an object of its own.
    static std::uint64_t getContext() { return s_context; }

    GlObject() = default;
    // Needs a current context.
    explicit GlObject(Kind kind);
    GlObject(GlObject&& other) noexcept
        : m_kind(other.m_kind), m_name(std::exchange(other.m_name, 0)), m_context(other.m_context) {}
    GlObject& operator=(GlObject other) noexcept {
        std::swap(m_kind, other.m_kind);
        std::swap(m_name, other.m_name);
        std::swap(m_context, other.m_context);
        return *this;
    }
    ~GlObject();

    // 0 when there is none, or when it went with a lost context.
    unsigned name() const { return isLost() ? 0 : m_name; }
    explicit operator bool() const { return name() != 0; }
    bool isLost() const { return m_name != 0 && m_context != s_context; }

private:
    static std::uint64_t s_context;

    Kind m_kind = Kind::Texture;
    unsigned m_name = 0;
    std::uint64_t m_context = s_context;
};

} // namespace engine
