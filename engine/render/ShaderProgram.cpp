/*
 * Keeps shader sources and uniform values in memory and builds a GL program from them only when
 * link() or use() asks for one. The setters store values in m_uniforms, and sendUniforms() passes
 * them on at each use(). Since quads wait in the renderer's queue, setSource() and assign() have
 * it flush those of this program before anything changes. After a lost GL context, link() rebuilds
 * from the kept sources.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kStandardVertexSource = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    gl_Position = u_mvp * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

constexpr std::string_view kStandardFragmentSource = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

struct StandardProgram : ShaderProgram {
    StandardProgram() : ShaderProgram("standard") { setSource(std::string(kStandardFragmentSource)); }
};

// Serves shaders and programs alike, as both GL calls have the same signature. A log longer than
// the buffer is cut at 1023 characters and the closing zero.
std::string readInfoLog(decltype(&glGetShaderInfoLog) getLog, const GlObject& object) {
    std::array<char, 1024> text{};
    getLog(object.name(), text.size(), nullptr, text.data());
    return text.data();
}

// Gives an empty GlObject when compiling fails, which link() tests for.
GlObject compile(GlObject::Kind kind, const std::string& source, std::string_view programName) {
    GlObject shader(kind);
    const char* text = source.c_str();
    glShaderSource(shader.name(), 1, &text, nullptr);
    glCompileShader(shader.name());
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.name(), GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return shader;
    logError("shader {} does not compile: {}", programName, readInfoLog(glGetShaderInfoLog, shader));
    return {};
}

// One sender visits all uniforms of a program in turn, so lastTextureUnit carries over: of two
// samplers, the first gets unit 1 and the second unit 2. Unit 0 is left to u_texture, since GL
// starts samplers at 0.
struct UniformSender {
    GLint location = ShaderProgram::kNoUniform;
    int lastTextureUnit = 0;

    // The name was asked for but no value set yet, so the program keeps what it has.
    void operator()(std::monostate) const {}
    void operator()(int value) const { glUniform1i(location, value); }
    void operator()(const std::array<float, 2>& values) const { glUniform2fv(location, 1, values.data()); }
    void operator()(const std::array<float, 4>& values) const { glUniform4fv(location, 1, values.data()); }
    void operator()(const RefPtr<Texture>& texture) {
        glUniform1i(location, ++lastTextureUnit);
        glActiveTexture(GL_TEXTURE0 + lastTextureUnit);
        if (texture)
            texture->bind();
        else
            glBindTexture(GL_TEXTURE_2D, 0);
        // Texture::bind() acts on the active unit; without this, the next bind would replace a
        // sampler's texture.
        glActiveTexture(GL_TEXTURE0);
    }
};

} // namespace

ShaderProgram* ShaderProgram::getStandard() {
    static Immortal<StandardProgram> program;
    return &*program;
}

std::string_view ShaderProgram::getStandardVertexSource() {
    return kStandardVertexSource;
}

ShaderProgram::ShaderProgram(std::string name) : m_name(std::move(name)) {}

void ShaderProgram::setSource(std::string fragmentSource, std::string_view vertexSource) {
    // Has to come first: a flush after the change would draw the queued quads with the new source.
    Renderer::instance().flushIfUsing(*this);
    m_fragmentSource = std::move(fragmentSource);
    m_vertexSource = vertexSource;
    forgetProgram();
}

// GL locations hold for one linked program only, so each is looked up again. Names and values stay
// in place, and so do the indexes that callers hold.
void ShaderProgram::forgetProgram() {
    m_glProgram = {};
    m_linkTried = false;
    for (Uniform& uniform : m_uniforms)
        uniform.located = false;
}

// Returns an index into m_uniforms, not GL's own location: after two names, a third new one gets
// 2. A name that the program lacks gets an index too; its value later goes to location -1, which
// GL ignores.
int ShaderProgram::getUniformLocation(std::string_view name) {
    const auto found = std::ranges::find(m_uniforms, name, &Uniform::name);
    // Taken before emplace_back(), which may invalidate the iterator. For a new name it equals the
    // size, the index of the entry about to be added.
    const int location = static_cast<int>(found - m_uniforms.begin());
    if (found == m_uniforms.end())
        m_uniforms.emplace_back().name = name;
    return location;
}

void ShaderProgram::setUniform(int location, int value) {
    assign(location, value);
}

void ShaderProgram::setUniform(int location, float x, float y) {
    assign(location, std::array{x, y});
}

void ShaderProgram::setUniform(int location, const std::array<float, 4>& values) {
    assign(location, values);
}

void ShaderProgram::setUniformTexture(int location, RefPtr<Texture> texture) {
    assign(location, std::move(texture));
}

bool ShaderProgram::link() {
    if (m_glProgram.isLost())
        forgetProgram();
    // Marked before the attempt, so a source that fails is not compiled again at each draw; the
    // empty m_glProgram then answers false.
    if (std::exchange(m_linkTried, true))
        return static_cast<bool>(m_glProgram);

    const GlObject vertexStage = compile(GlObject::Kind::VertexShader, m_vertexSource, m_name);
    const GlObject fragmentStage = compile(GlObject::Kind::FragmentShader, m_fragmentSource, m_name);
    if (!vertexStage || !fragmentStage)
        return false;

    GlObject program(GlObject::Kind::Program);
    glAttachShader(program.name(), vertexStage.name());
    glAttachShader(program.name(), fragmentStage.name());
    // GL applies these bindings at linking, so they have to be made before it.
    glBindAttribLocation(program.name(), kPosition, "a_position");
    glBindAttribLocation(program.name(), kColor, "a_color");
    glBindAttribLocation(program.name(), kTexCoord, "a_texCoord");
    glLinkProgram(program.name());
    GLint linked = GL_FALSE;
    glGetProgramiv(program.name(), GL_LINK_STATUS, &linked);
    if (!linked) {
        logError("shader {} does not link: {}", m_name, readInfoLog(glGetProgramInfoLog, program));
        return false;
    }
    m_matrixLocation = glGetUniformLocation(program.name(), "u_mvp");
    m_glProgram = std::move(program);
    return true;
}

bool ShaderProgram::use(const float* modelViewProjection) {
    if (!link())
        return false;
    // The glUniform calls write to the current program, so this precedes the matrix and the
    // uniforms.
    glUseProgram(m_glProgram.name());
    glUniformMatrix4fv(m_matrixLocation, 1, GL_FALSE, modelViewProjection);
    sendUniforms();
    return true;
}

void ShaderProgram::assign(int location, Value value) {
    // Ignores locations out of range, kNoUniform among them. Comparing before the flush keeps an
    // equal value from splitting the batch.
    if (location < 0 || location >= std::ssize(m_uniforms) || m_uniforms[location].value == value)
        return;
    Renderer::instance().flushIfUsing(*this);
    m_uniforms[location].value = std::move(value);
}

void ShaderProgram::sendUniforms() {
    UniformSender sender;
    for (Uniform& uniform : m_uniforms) {
        // One lookup per linking, even for a name that GL answers with -1.
        if (!std::exchange(uniform.located, true))
            uniform.glLocation = glGetUniformLocation(m_glProgram.name(), uniform.name.c_str());
        sender.location = uniform.glLocation;
        std::visit(sender, uniform.value);
    }
}

} // namespace engine
