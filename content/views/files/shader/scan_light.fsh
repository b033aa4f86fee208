// Adds a band of light, read from a mask, that sweeps across the picture.
precision mediump float;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
uniform vec4 u_params; // axis (above 1: u, below -1: v), the band's centre, picture size / mask size in u and in v
uniform vec4 u_minmax; // the picture's place in its texture: min u, max u, min v, max v
uniform vec4 u_info;   // x above 0 turns the mask upside down, for a picture stored rotated
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    vec4 color = texture2D(u_texture, v_texCoord);
    if (abs(u_params.x) > 1.0) {
        vec2 extent = u_minmax.yw - u_minmax.xz;
        vec2 inBand = (v_texCoord - u_params.y) * u_params.zw / extent + 0.5;
        vec2 inPicture = (v_texCoord - u_minmax.xz) / extent;
        vec2 inMask = u_params.x > 0.0 ? vec2(inBand.x, inPicture.y) : vec2(inBand.y, inPicture.x);
        if (u_info.x > 0.0)
            inMask.y = 1.0 - inMask.y;
        vec4 light = texture2D(u_mask, inMask);
        color.rgb += light.rgb * light.a * step(0.0, inMask.x) * step(inMask.x, 1.0);
    }
    gl_FragColor = v_color * color;
}
