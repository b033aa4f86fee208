// A golden glow in the transparent pixels around the shape.
precision mediump float;
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;

const vec3 kGlow = vec3(1.0, 0.85, 0.4);
const float kReach = 0.012; // in texture coordinates

void main() {
    float nearby = 0.0;
    for (float x = -1.0; x <= 1.0; x += 0.5) {
        for (float y = -1.0; y <= 1.0; y += 0.5)
            nearby += texture2D(u_texture, v_texCoord + vec2(x, y) * kReach).a;
    }
    vec4 color = texture2D(u_texture, v_texCoord);
    float glow = min(nearby / 12.0, 1.0);
    gl_FragColor = v_color * vec4(mix(kGlow, color.rgb, color.a), max(color.a, glow));
}
