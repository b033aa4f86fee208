// Shifts hue, saturation and value.
precision mediump float;
uniform sampler2D u_texture;
uniform vec4 u_delta; // hue in turns; saturation and value from -1 to 1; negative for no shift
varying vec4 v_color;
varying vec2 v_texCoord;

vec3 toHsv(vec3 rgb) {
    float high = max(rgb.r, max(rgb.g, rgb.b));
    float range = high - min(rgb.r, min(rgb.g, rgb.b));
    if (range < 0.001)
        return vec3(0.0, 0.0, high);
    float sixths = high == rgb.r ? (rgb.g - rgb.b) / range
                 : high == rgb.g ? (rgb.b - rgb.r) / range + 2.0
                                 : (rgb.r - rgb.g) / range + 4.0;
    return vec3(sixths / 6.0, range / high, high);
}

vec3 toRgb(vec3 hsv) {
    vec3 pure = clamp(abs(fract(hsv.x + vec3(0.0, 2.0, 1.0) / 3.0) * 6.0 - 3.0) - 1.0, 0.0, 1.0);
    return hsv.z * mix(vec3(1.0), pure, hsv.y);
}

void main() {
    vec4 color = texture2D(u_texture, v_texCoord);
    if (u_delta.w > 0.0) {
        vec3 hsv = toHsv(color.rgb);
        // Scaling leaves greys grey and outlines black.
        color.rgb = toRgb(vec3(hsv.x + u_delta.x, clamp(hsv.yz * (1.0 + u_delta.yz), 0.0, 1.0)));
    }
    gl_FragColor = v_color * color;
}
