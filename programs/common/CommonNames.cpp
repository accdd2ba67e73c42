#include "programs/common/CommonNames.h"

namespace halfplane {

NamedInput poissonRatioName() { return {"nu", "nu", "0 to 0.5", "Poisson's ratio of the soil (dimensionless)"}; }

NamedInput radiusName(const std::string& negativeMarks)
{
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

} // namespace halfplane
