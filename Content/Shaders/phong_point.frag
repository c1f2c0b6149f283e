// Per-fragment point light, fragment stage: ambient, diffuse and specular terms of one
// point light whose strength falls to nothing at its radius, on a texture-mapped material.
#version 130

struct PointLight {
    vec3 position;  // world coordinates
    vec4 ambient;
    vec4 diffuse;
    vec4 specular;
    float radius;
};

struct Material {
    vec4 ambient;
    vec4 diffuse;
    vec4 specular;
    float shininess;
};

uniform mat4 ViewMatrix;
uniform PointLight PointLight1;
uniform Material Material1;
uniform sampler2D ColorMapSampler;

in vec3 EyePosition;
in vec3 EyeNormal;
in vec2 TexCoord;

out vec4 FragColor;

void main()
{
    vec3 lightPosition = (ViewMatrix * vec4(PointLight1.position, 1.0)).xyz;
    vec3 toLight = lightPosition - EyePosition;
    float distance = length(toLight);
    vec3 l = toLight / distance;
    vec3 n = normalize(EyeNormal);
    vec3 v = normalize(-EyePosition);

    // Falls off linearly with the distance and reaches exactly 0 at the radius.
    float attenuation = clamp(1.0 - distance / PointLight1.radius, 0.0, 1.0);

    float nDotL = max(dot(n, l), 0.0);
    float specularFactor = 0.0;
    if (nDotL > 0.0) {
        vec3 h = normalize(l + v);
        specularFactor = pow(max(dot(n, h), 0.0), Material1.shininess);
    }

    vec4 ambient = PointLight1.ambient * Material1.ambient;
    vec4 diffuse = PointLight1.diffuse * Material1.diffuse * nDotL * attenuation;
    vec4 specular = PointLight1.specular * Material1.specular * specularFactor * attenuation;

    vec4 texel = texture(ColorMapSampler, TexCoord);
    FragColor = vec4((ambient.rgb + diffuse.rgb) * texel.rgb + specular.rgb, texel.a * Material1.diffuse.a);
}
