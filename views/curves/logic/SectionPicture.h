#pragma once
// The picture of a section (views/curves/logic/Section.h) on the screen, the
// printed page and in TeX: one quantity along a horizontal or vertical line.

#include "views/curves/logic/CurveDrawing.h"
#include "views/curves/logic/Section.h"

#include <optional>
#include <string>
#include <string_view>

namespace halfplane {

// A section (views/curves/logic/Section.h): quantity `q` along the line,
// the exact solution solid (red on the screen) and the approximation dashed
// (blue), the positions on the line's own axis (a vertical line upwards),
// the values to the nice ceiling of their largest magnitude. The screen
// picture (414 x 400, or stretched to `size`) states a section that could
// not be sampled in words.
void drawSectionPicture(PlotSurface& surface, const SectionResult& section, SectionQuantity q,
                        const std::string& programName, CurvePictureSize size = {});
// The point of the section's line under the pixel (px, py) of the window's
// section picture (drawSectionPicture) of `size`, in the line's units (h, or
// m in engineering units): the pixel's place along the line's axis of the
// plot box. None outside the box.
std::optional<PlanePoint> sectionProbeTarget(const SectionLine& line, double px, double py, CurvePictureSize size = {});

// The printed page: the curves' heading lines, then the picture.
void drawSectionPage(PlotSurface& surface, int pageWidth, const CurvesDefinition& curves, const ProgramState& state,
                     const SectionValues& v, SectionQuantity q, const std::string& programName);
// The TeX figure (PiCTeX or TikZ), labelled Fig:`label`; false when its file
// could not be written.
bool writeSectionPicTex(PictureWriter& writer, const SectionValues& v, SectionQuantity q,
                        const std::string& programName, std::string_view label);

} // namespace halfplane
