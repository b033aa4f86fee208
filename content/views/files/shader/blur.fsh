// A 3 x 3 Gaussian blur.
precision mediump float;
uniform sampler2D u_texture;
uniform vec2 blurSize;  // the distance between samples, in texture coordinates
uniform vec4 substract; // taken off the result
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    vec4 sum = vec4(0.0);
    for (float x = -1.0; x <= 1.0; x += 1.0) {
        for (float y = -1.0; y <= 1.0; y += 1.0)
            sum += (2.0 - abs(x)) * (2.0 - abs(y)) * texture2D(u_texture, v_texCoord + vec2(x, y) * blurSize);
    }
    gl_FragColor = v_color * (sum / 16.0 - substract);
}
