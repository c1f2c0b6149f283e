// Per-fragment point light, vertex stage: hands the fragment stage the eye-space
// position and normal of each vertex and its texture coordinate.
#version 130

uniform mat4 ProjectionMatrix;
uniform mat4 ViewMatrix;
uniform mat4 ModelMatrix;
uniform mat3 NormalMatrix;

in vec3 VertexPosition;
in vec3 VertexNormal;
in vec2 VertexTexCoord;

out vec3 EyePosition;
out vec3 EyeNormal;
out vec2 TexCoord;

void main()
{
    vec4 eyePosition = ViewMatrix * ModelMatrix * vec4(VertexPosition, 1.0);
    EyePosition = eyePosition.xyz;
    EyeNormal = NormalMatrix * VertexNormal;
    TexCoord = VertexTexCoord;
    gl_Position = ProjectionMatrix * eyePosition;
}
