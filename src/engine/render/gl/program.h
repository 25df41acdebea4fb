#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/render/gl/gl_object.h"
#include "engine/render/property_block.h"

namespace engine {

/// A linked GL program that fills its uniforms from property blocks, and sends only what changed.
class Program {
public:
    enum class Kind {
        Drawing,  ///< The code is compiled twice: with VERTEX and with FRAGMENT defined.
        Compute,
    };

    /// Where the uniforms are that the renderer sets for each draw; -1 for one that is not used.
    struct DrawUniforms {
        int objectToWorld = -1;
        int lightMask = -1;
        int morphs = -1;
        int morphSizes = -1;
    };

    /// The texture unit of a mesh's blend shapes, as in vertex.glsl. Other textures come after it.
    static constexpr int kBlendShapeUnit = 0;

    /// Throws Error with the compiler's messages.
    Program(Kind kind, const std::string& code);

    /// Makes it current, each uniform taking its value from the first of `sources` that has one.
    /// Null entries are skipped. With no value a uniform is zero, and a texture or cube map
    /// transparent black.
    void Use(std::span<const PropertyBlock* const> sources);

    const DrawUniforms& PerDraw() const { return perDraw_; }

    /// The sampling shapes (Texture::SamplingShape) of the textures that `Use` would bind, mixed
    /// into one number.
    std::uint64_t TextureShapes(std::span<const PropertyBlock* const> sources) const;

    /// Whether the driver generates code for each program anew for each shape of the textures it
    /// samples, as a software rasteriser does. It keys what it keeps on disk by the program as it
    /// stands when the code is generated, and generating code changes that: a later process, which
    /// loads the first shape's code and so never changes the program, looks the second shape's up
    /// under another key, misses, and generates it again. One program for each shape keeps every
    /// key the same from one process to the next. Asks the current context once.
    static bool GeneratesCodePerTextureShape();

    /// Whether its context has been lost since it was linked, so that it must be made again.
    bool Lost() const { return !program_.Exists(); }

private:
    struct Uniform {
        PropertyId id;
        int location;
        unsigned type;
        int numbersEach;
        std::vector<float> sent;  // As long as the whole uniform.
    };
    struct Sampler {
        PropertyId id;
        int unit;
        bool cube;
    };
    struct StorageBlock {
        PropertyId id;
        int binding;
    };

    void Attach(unsigned stage, const char* defines, const std::string& code);
    void ListUniforms();
    void ListStorageBlocks();
    static void Send(Uniform& uniform, std::span<const float> numbers);

    GlObject program_{GlObject::Kind::Program};
    std::vector<Uniform> uniforms_;
    std::vector<Sampler> samplers_;
    std::vector<StorageBlock> storageBlocks_;
    DrawUniforms perDraw_;
};

}  // namespace engine
