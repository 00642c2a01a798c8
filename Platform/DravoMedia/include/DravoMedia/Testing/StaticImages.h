#pragma once
// Test control of which thumbnail sources show the static picture.
namespace Dravo::Testing {

// Every source uses the static picture (or none). Reset by ResetStaticImages.
void SetSourcesUseStaticImage(bool on);
void ResetStaticImages();

}  // namespace Dravo::Testing
