#pragma once
// The skin package as the dialogs use it: its zip copied out of the resource of skyrell_cloud.dll,
// opened, and all 29 images extracted and decoded into bitmaps, against reading the same package
// bytes out of the resource without unpacking or decoding anything.
namespace skybench {

class SkinPackageBench {
public:
    // Prints lines and table rows; false when the package or an image could not be read.
    static bool Run(int rounds);
};

}  // namespace skybench
