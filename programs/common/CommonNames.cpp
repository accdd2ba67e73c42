/*
 * Returns one NamedInput per input shared by several programs, each holding four strings in field
 * order: the command-line name, the grid label, the admitted range and a one-line meaning. The
 * earlier entries describe the dimensionless grid rows. The later ones describe the
 * engineering-unit rows, whose ranges are stated through the ratio each converts to. Only
 * radiusName, groundLossName, diameterName, volumeLossName and approximationName take arguments,
 * which complete their range or caption. shownCountName has an empty command-line name, so it
 * names no field that can be given.
 */
#include "programs/common/CommonNames.h"

namespace halfplane {

NamedInput poissonRatioName() { return {"nu", "nu", "0 to 0.5", "Poisson's ratio of the soil (dimensionless)"}; }

NamedInput radiusName(const std::string& negativeMarks)
{
    // With negativeMarks "x", the range ends "...its magnitude and x". With an empty string it
    // ends after "magnitude", with no " and " added.
    return {"rh", "r/h",
            "0.001 to 0.999; a negative value is taken as its magnitude" +
                (negativeMarks.empty() ? std::string() : " and " + negativeMarks),
            "radius r of the cavity over the depth h of its centre (dimensionless)"};
}

NamedInput groundLossName(const std::string& range)
{
    return {"eh", "e/h", range,
            "ground loss: uniform radial displacement e of the cavity boundary (inward positive), in h"};
}

NamedInput ovalizationName()
{
    return {"dh", "d/h", "-r/h to r/h (the r/h of the moment)",
            "ovalization: amplitude d of the elliptical deformation of the cavity boundary, in h"};
}

NamedInput shownCountName()
{
    return {"", "n", "only shown", "number of terms of the series, found by the computation (a count)"};
}

NamedInput pointXName()
{
    return {"xh", "x/h", "-1e6 to 1e6; a point inside the cavity moves x/h to 1",
            "horizontal coordinate x of the output point, in h"};
}

NamedInput pointYName()
{
    return {"yh", "y/h", "-1e6 to 0, a positive value taken as negative; a point inside the cavity moves y/h to 0",
            "vertical coordinate y of the output point (up positive, the surface at 0), in h"};
}

NamedInput approximationName(const std::string& caption)
{
    return {"approxIncluded", caption, "0 or 1", "show the closed-form approximation beside the exact solution"};
}

// Shares the name nTerms and the label n with searchedCountName; the two differ only in range and
// meaning.
NamedInput termCountName()
{
    return {"nTerms", "n", "1 to 1000, its leading digits; without effect while optimumRequested is 1",
            "number of terms of the series when it is not searched (a count)"};
}

NamedInput optimumName()
{
    return {"optimumRequested", "Calculate Optimum Value of n", "0 or 1",
            "search the number of terms from the decay of the coefficients (1) or use nTerms (0)"};
}

NamedInput lateralStressRatioName()
{
    return {"Ko", "Ko", "-1e6 to 1e6",
            "coefficient of initial lateral stress, horizontal over vertical (dimensionless)"};
}

NamedInput relativeWeightName()
{
    return {"wt", "Relative weight of tunnel", "0 to 1e6",
            "weight of the tunnel over that of the excavated soil (dimensionless; 1: no buoyancy)"};
}

NamedInput searchedCountName()
{
    return {"nTerms", "n", "1 to 1000, without effect",
            "number of terms of the series, searched by every computation (a count)"};
}

NamedInput depthName()
{
    return {"H", "H [m]", "0.001 to 1e6; a negative value is taken as its magnitude",
            "depth of the tunnel axis below the surface, in m (the h of the ratios); the other physical values are "
            "kept when it changes"};
}

NamedInput diameterName(const std::string& negativeMarks)
{
    // This follows the same joining rule as radiusName. Since r/h runs from 0.001 to 0.999 and D =
    // 2r, D runs from 0.001 × 2H = 0.002 H to 0.999 × 2H = 1.998 H.
    return {"D", "D [m]",
            "as D/(2H) = r/h: 0.001 H to 1.998 H; a negative value is taken as its magnitude" +
                (negativeMarks.empty() ? std::string() : " and " + negativeMarks),
            "diameter of the tunnel, in m (D = 2r)"};
}

NamedInput shearModulusName()
{
    return {"G", "G [MPa]", "0.001 to 1e6; a negative value is taken as its magnitude",
            "shear modulus of the soil, in MPa (the scale of the displacements and stresses shown)"};
}

// Same name and label as shearModulusName; only the range and meaning differ, the range stated
// through G/(ws*h).
NamedInput shearModulusOfWeightRatioName()
{
    return {"G", "G [MPa]", "as G/(ws*h) = 1000 G/(gamma H): 0 to 1e6", "shear modulus of the soil, in MPa"};
}

NamedInput unitWeightName()
{
    return {"gamma", "gamma [kN/m^3]", "0.001 to 1e6; a negative value is taken as its magnitude",
            "unit weight of the soil, in kN/m^3"};
}

NamedInput volumeLossName(const std::string& range)
{
    // e = (D/2) V_L/200 inverts V_L = 200 e / r with r = D/2. For example, D = 10 m and V_L = 1
    // give e = 5 × 1/200 = 0.025 m.
    return {"VL", "V_L [%]", range,
            "volume loss: the ground loss as a percentage of the tunnel's area, e = (D/2) V_L/200"};
}

NamedInput diameterChangeName()
{
    // dD in mm is divided by 1000 for metres and by 2 for d. For example, dD = 20 mm and H = 10 m
    // give d/h = 20 / 20000 = 0.001.
    return {"dD", "dD [mm]", "as dD/(2000 H) = d/h: -1000 D to 1000 D (the D of the moment)",
            "ovalization: shortening of the vertical diameter, in mm (d = dD/2)"};
}

NamedInput pointXMetresName()
{
    return {"x", "x [m]", "as x/h; a point inside the cavity moves x to H",
            "horizontal coordinate of the output point, in m"};
}

NamedInput pointYMetresName()
{
    return {"y", "y [m]", "as y/h: a positive value taken as negative; a point inside the cavity moves y to 0",
            "vertical coordinate of the output point (up positive, the surface at 0), in m"};
}

} // namespace halfplane
