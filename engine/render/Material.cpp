/*
 * Binds materials to their YAML files and answers property lookups for drawing. Load passes
 * AssetCache a loader that parses the file, fills a new Material through the fields Reflect lists
 * and names it after the file. Float properties live in one map and texture offsets in another,
 * except that "_MainTex" goes to the mainTextureOffset member. DrawOffset combines that member
 * with the offset of the property named by offsetTexture.
 */
#include "engine/render/Material.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/Yaml.h"
#include "engine/data/AssetCache.h"
#include "engine/data/Fields.h"
#include "engine/system/Paths.h"

namespace engine {
namespace {}  // namespace

std::span<const EnumEntry> EnumNames(StencilMode) {
    // Static, because the returned span only points at the table and must outlive the call.
    static const EnumEntry names[] = {{"None", 0}, {"Write", 1}, {"Test", 2}};
    return names;
}

void StencilState::Reflect(Fields<StencilState>& f) {
    f("ref", &StencilState::ref);
    f("mode", &StencilState::mode);
}

// The m_textureOffsets map is not listed here, so offsets of properties other than "_MainTex" come
// from SetTextureOffset and not from the file.
void Material::Reflect(Fields<Material>& f) {
    f("shader", &Material::shader);
    f("color", &Material::color);
    f("textureOffset", &Material::mainTextureOffset);
    f("floats", &Material::m_floats);
    f("stencil", &Material::stencil);
    f("offsetTexture", &Material::offsetTexture);
}

std::shared_ptr<Material> Material::Load(const std::string& contentPath, std::string* error) {
    return AssetCache<Material>::Load(
        contentPath, error, [&](const std::filesystem::path& full, std::string& why) {
            Node root;
            std::string parseError;
            int line = 0;
            if (!ParseYamlFile(full.string(), root, parseError, &line)) {
                why = contentPath + ":" + std::to_string(line) + ": " + parseError;
                return std::shared_ptr<Material>();
            }
            auto material = std::make_shared<Material>();
            ReadContext ctx;
            ctx.file = contentPath;
            codec::ReadRecord(root, material.get(), RecordFields<Material>(), ctx);
            // One bad field rejects the whole material, so a half-read one is never returned; only
            // the first error is reported.
            if (ctx.failed()) {
                why = ctx.errors.front().ToString();
                return std::shared_ptr<Material>();
            }
            material->path = contentPath;
            material->name = full.stem().string();
            // stem() drops just the last extension: "Gold.mat.yaml" gives "Gold.mat", and cutting
            // four characters leaves "Gold".
            if (material->name.ends_with(".mat")) material->name.resize(material->name.size() - 4);
            return material;
        });
}

void Material::ClearCache() { AssetCache<Material>::Clear(); }

Vector2 Material::GetTextureOffset(const std::string& property) const {
    if (property == "_MainTex") return mainTextureOffset;
    auto it = m_textureOffsets.find(property);
    return it == m_textureOffsets.end() ? Vector2{} : it->second;
}

void Material::SetTextureOffset(const std::string& property, Vector2 offset) {
    if (property == "_MainTex")
        mainTextureOffset = offset;
    else
        m_textureOffsets[property] = offset;
}

Vector2 Material::DrawOffset() const {
    return offsetTexture.empty() ? mainTextureOffset : mainTextureOffset + GetTextureOffset(offsetTexture);
}

float Material::GetFloat(const std::string& property) const {
    auto it = m_floats.find(property);
    return it != m_floats.end() ? it->second : 0.f;
}

void Material::SetFloat(const std::string& property, float value) { m_floats[property] = value; }

bool Material::HasProperty(const std::string& property) const {
    // An offset stored for another texture property does not count as having it; only the floats
    // are searched.
    return property == "_Color" || property == "_MainTex" || m_floats.contains(property);
}

}  // namespace engine
