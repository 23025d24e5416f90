#include "engine/render/Material.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/data/Fields.h"
#include "engine/data/Yaml.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {
std::map<std::string, std::shared_ptr<Material>>& Cache() {
    static std::map<std::string, std::shared_ptr<Material>> cache;
    return cache;
}

std::shared_ptr<Material> Fail(std::string* error, const std::string& text) {
    if (error)
        *error = text;
    else
        Debug::LogError(text);
    return nullptr;
}
}  // namespace

std::span<const EnumEntry> EnumNames(StencilMode) {
    static const EnumEntry names[] = {{"None", 0}, {"Write", 1}, {"Test", 2}};
    return names;
}

void StencilState::Reflect(Fields<StencilState>& f) {
    f("ref", &StencilState::ref);
    f("mode", &StencilState::mode);
}

void Material::Reflect(Fields<Material>& f) {
    f("shader", &Material::shader);
    f("color", &Material::color);
    f("textureOffset", &Material::mainTextureOffset);
    f("floats", &Material::m_floats);
    f("stencil", &Material::stencil);
}

std::shared_ptr<Material> Material::Load(const std::string& contentPath, std::string* error) {
    std::string prefix = "Material: '" + contentPath + "'";
    std::filesystem::path full = Paths::Resolve(contentPath);
    if (full.empty()) return Fail(error, prefix + " is not a path inside the content folder");
    if (auto it = Cache().find(full.string()); it != Cache().end()) {
        if (error) error->clear();
        return it->second;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec))
        return Fail(error, prefix + " not found (" + full.string() + ")");

    Node root;
    std::string parseError;
    if (!ParseYamlFile(full.string(), root, parseError)) return Fail(error, contentPath + ": " + parseError);
    auto material = std::make_shared<Material>();
    ReadContext ctx;
    ctx.file = contentPath;
    codec::ReadRecord(root, material.get(), RecordFields<Material>(), ctx);
    if (ctx.failed()) return Fail(error, ctx.errors.front().ToString());

    material->path = contentPath;
    material->name = full.stem().string();
    if (material->name.ends_with(".mat")) material->name.resize(material->name.size() - 4);
    Cache()[full.string()] = material;
    if (error) error->clear();
    return material;
}

void Material::ClearCache() { Cache().clear(); }

float Material::GetFloat(const std::string& property) const {
    auto it = m_floats.find(property);
    return it != m_floats.end() ? it->second : 0.f;
}

void Material::SetFloat(const std::string& property, float value) { m_floats[property] = value; }

bool Material::HasProperty(const std::string& property) const {
    return property == "_Color" || property == "_MainTex" || m_floats.contains(property);
}

}  // namespace engine
