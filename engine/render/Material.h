#pragma once
// How a renderer draws: a tint, a texture offset, named float properties and a stencil step. Loaded from
// a small YAML file:
//     shader: Sprites/Default
//     color: [1, 1, 1, 1]
//     textureOffset: [0, 0]
//     floats: {_Stencil: 1}
//     stencil: {ref: 1, mode: Write}
// A loaded material is shared by everyone who names its file; copy it (std::make_shared<Material>(*m))
// for an instance of one's own.
#include <map>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"

namespace engine {

/// What a draw does with the stencil buffer: nothing, write its ref where it draws, or draw only where the
/// buffer holds its ref (a mask and what it clips).
enum class StencilMode { None, Write, Test };
std::span<const EnumEntry> EnumNames(StencilMode);

struct StencilState {
    int ref = 0;
    StencilMode mode = StencilMode::None;
    bool operator==(const StencilState&) const = default;
    static void Reflect(Fields<StencilState>& f);
};

class Material {
  public:
    /// Reads a material file, cached by path. A missing file or a bad field gives nullptr and sets `*error`
    /// to a line naming the file (logged instead when `error` is null).
    static std::shared_ptr<Material> Load(const std::string& contentPath, std::string* error);
    /// Forgets the cached materials (end of a run).
    static void ClearCache();

    /// The content-relative path it was loaded from; empty for one made in code.
    std::string path;
    /// The file's stem.
    std::string name;
    /// The shader the draw uses, by name (empty: the default sprite shader).
    std::string shader;
    /// Multiplies the graphic's colour.
    Color color;
    /// Shifts the texture, in texture fractions.
    Vector2 mainTextureOffset;
    StencilState stencil;
    /// A further texture property whose offset the draw adds to mainTextureOffset (a texture that slides
    /// over the picture); empty: none.
    std::string offsetTexture;

    /// A named float, or 0 when the material has none of that name.
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
    /// Whether the material has the float, or it is "_Color" or "_MainTex" (always there).
    bool HasProperty(const std::string& property) const;
    const std::map<std::string, float>& floats() const { return m_floats; }
    /// The offset of a named texture property ("_MainTex" is mainTextureOffset); zero when never set.
    Vector2 GetTextureOffset(const std::string& property) const;
    void SetTextureOffset(const std::string& property, Vector2 offset);
    /// The offset a draw shifts the texture by: the main one and that of offsetTexture.
    Vector2 DrawOffset() const;

    static void Reflect(Fields<Material>& f);

  private:
    std::map<std::string, float> m_floats;
    std::map<std::string, Vector2> m_textureOffsets;
};

}  // namespace engine
