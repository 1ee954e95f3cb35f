// Whether a two-dimensional geometry can be used, with the findings: the full check and the
// geometry error file.
#include "KdGeometry.h"

#include "KdFileUtils.h"
#include "KdStrings.h"
#include "KdVersionInfo.h"
#include "RunTime.h"
#include "TextFile.h"

#include <unordered_set>

namespace vlk {

namespace {

// Only the French translation was ever made; the other slots carry the English text.
constinit const TMultiLanguageText TextBoundariesIntersect{{
    "Boundary %d intersects boundary %d at x = %f which is not allowed",
    "Boundary %d intersects boundary %d at x = %f which is not allowed",
    "Boundary %d intersects boundary %d at x = %f which is not allowed",
    "La limite %d croise la limite %d à x = %f ce qui n'est pas autorisé",
    "Boundary %d intersects boundary %d at x = %f which is not allowed",
}};
// Its single %d takes the PhreaticLine number. It is reported together with the next text, which
// gives the number of PL-lines that do exist.
constinit const TMultiLanguageText TextNoPhreaticLine{{
    "The phreatic line (PlLine no. %d) does not exist.",
    "The phreatic line (PlLine no. %d) does not exist.",
    "The phreatic line (PlLine no. %d) does not exist.",
    "La nappe phréatique (PL-ligne no. %d) n'existe pas.",
    "The phreatic line (PlLine no. %d) does not exist.",
}};
constinit const TMultiLanguageText TextPLLinesAvailable{{
    "There are (is) only %d PlLine(s) available.",
    "There are (is) only %d PlLine(s) available.",
    "There are (is) only %d PlLine(s) available.",
    "Il y a seulement %d PL-ligne(s) disponible(s).",
    "There are (is) only %d PlLine(s) available.",
}};
constinit const TMultiLanguageText TextLayerWithoutMaterial{{
    "Layer %d does not contain a material which is not allowed",
    "Layer %d does not contain a material which is not allowed",
    "Layer %d does not contain a material which is not allowed",
    "La couche %d ne contient pas de matériau ce qui n'est pas autorisé",
    "Layer %d does not contain a material which is not allowed",
}};
constinit const TMultiLanguageText TextNoPLLineAtTop{{
    "PL-line at the top of Layer %d is 99 which is not allowed",
    "PL-line at the top of Layer %d is 99 which is not allowed",
    "PL-line at the top of Layer %d is 99 which is not allowed",
    "La PL-ligne en-haut de la couche %d est 99 ce qui n'est pas autorisé",
    "PL-line at the top of Layer %d is 99 which is not allowed",
}};
// Always about layer 1, in every language.
constinit const TMultiLanguageText TextNoPLLineAtBottom{{
    "PL-line at the bottom of Layer 1 is 99 which is not allowed",
    "PL-line at the bottom of Layer 1 is 99 which is not allowed",
    "PL-line at the bottom of Layer 1 is 99 which is not allowed",
    "La PL-ligne en-bas de la couche 1 est 99 ce qui n'est pas autorisé",
    "PL-line at the bottom of Layer 1 is 99 which is not allowed",
}};
// Written in front of the product name, with TextGeometryErrors behind it, so the trailing space
// here and the leading colon there belong to the finished title line.
constinit const TMultiLanguageText TextErrorFileOf{{
    "ERROR FILE OF ",
    "ERROR FILE OF ",
    "ERROR FILE OF ",
    "FICHIER D'ERREUR DE ",
    "ERROR FILE OF ",
}};
constinit const TMultiLanguageText TextGeometryErrors{{
    ": GEOMETRY ERRORS",
    ": GEOMETRY ERRORS",
    ": GEOMETRY ERRORS",
    ": ERREURS DE GEOMETRIE",
    ": GEOMETRY ERRORS",
}};
// This label and the date and time labels are padded to the same length in both languages, so that
// the values line up in the file.
constinit const TMultiLanguageText TextFileLabel{{
    "FILE     : ",
    "FILE     : ",
    "FILE     : ",
    "FICHIER  : ",
    "FILE     : ",
}};
constinit const TMultiLanguageText TextDateLabel{{
    "DATE     : ",
    "DATE     : ",
    "DATE     : ",
    "DATE     : ",
    "DATE     : ",
}};
constinit const TMultiLanguageText TextTimeLabel{{
    "TIME     : ",
    "TIME     : ",
    "TIME     : ",
    "HEURE    : ",
    "TIME     : ",
}};
constinit const TMultiLanguageText TextEndOfErrorData{{
    "END OF GEOMETRY ERROR DATA",
    "END OF GEOMETRY ERROR DATA",
    "END OF GEOMETRY ERROR DATA",
    "FIN DES DONNEES D'ERREUR DE GEOMETRIE",
    "END OF GEOMETRY ERROR DATA",
}};

constexpr std::size_t ErrorFileRuleWidth = 80;

// The X values at which a boundary is held against its neighbours: its first point and the
// last point of every curve.
std::vector<double> TestXValues(const TDGeometryBoundary& Boundary)
{
    // A connected chain with vertices at X 0, 10 and 25 gives 0, 10, 25. A vertical curve gives
    // its X twice; an empty chain gives no values, so nothing is compared.
    std::vector<double> values;
    const auto curves = Boundary.Curves();
    if (curves.empty()) return values;
    if (const TDGeometryPoint* first = curves.front()->Point1()) values.push_back(first->X());
    for (const TDGeometryCurve* curve : curves)
        if (const TDGeometryPoint* end = curve->Point2()) values.push_back(end->X());
    return values;
}

// Boundary lies below Lower at X by more than the accuracy, at the top or at the bottom of a
// vertical stretch there.
bool LiesBelow(const TDGeometryBoundary& Boundary, const TDGeometryBoundary& Lower, double X)
{
    // Where Lower does not reach X it answers -GeometryBigValue, so Boundary does not count as
    // below it there.
    return Boundary.YAtXMax(X) + GeometryAccuracy < Lower.YAtXMax(X) ||
           Boundary.YAtXMin(X) + GeometryAccuracy < Lower.YAtXMin(X);
}

bool LiesAbove(const TDGeometryBoundary& Boundary, const TDGeometryBoundary& Upper, double X)
{
    // The mirror of LiesBelow, with one difference off the chain: an Upper that does not reach X
    // answers -GeometryBigValue, so Boundary counts as above it and a crossing is reported.
    return Boundary.YAtXMin(X) - GeometryAccuracy > Upper.YAtXMin(X) ||
           Boundary.YAtXMax(X) - GeometryAccuracy > Upper.YAtXMax(X);
}

std::string ProductName()
{
    // Without a shared VersionInfo a temporary one supplies the name; the name is returned by
    // value, so it outlives the temporary.
    return VersionInfo ? VersionInfo->GetProductName() : TDVersionInfo().GetProductName();
}

void WriteErrorFile(const std::string& FileName, const std::vector<std::string>& Report)
{
    // Read once, so that the date and the time in the heading belong to the same moment.
    const TLocalTime now = LocalNow();
    const std::string rule(ErrorFileRuleWidth, '*');
    TextFile f;
    f.Rewrite(FileName);
    f.WriteLine(InterfaceText(TextErrorFileOf) + UpperCase(ProductName()) +
                InterfaceText(TextGeometryErrors));
    f.WriteLine(InterfaceText(TextFileLabel) + FileName);
    f.WriteLine(InterfaceText(TextDateLabel) + ShortDateText(now));
    f.WriteLine(InterfaceText(TextTimeLabel) + LongTimeText(now));
    f.WriteLine(rule);
    f.WriteLine();
    for (const std::string& line : Report) f.WriteLine(line);
    f.WriteLine(rule);
    f.WriteLine(InterfaceText(TextEndOfErrorData));
    f.Close();
}

}  // namespace

// Besides checking, this may change PhreaticLine. Crossings and layer materials are examined on
// every call; Full adds the phreatic line and the outer PL-line numbers. Report receives the
// findings in the order of the steps below.
bool TDGeometry::CheckGeometry(bool Full, std::vector<std::string>& Report)
{
    Report.clear();
    bool ok = true;
    // The crossing messages already given; the same text is given once.
    std::unordered_set<std::string> crossings;
    const auto addCrossing = [&](std::int32_t Other, std::int32_t Boundary, double X) {
        // Tested from boundary 1, a crossing with 2 reads "Boundary 2 intersects boundary 1";
        // tested from boundary 2 the numbers are swapped. These are different texts, so one pair
        // can appear both ways.
        std::string text = Format(InterfaceText(TextBoundariesIntersect), {Other, Boundary, X});
        if (crossings.insert(text).second) Report.push_back(std::move(text));
        ok = false;
    };

    // Boundaries count from 0 at the bottom. A geometry that never had a boundary has a count of
    // -1, and the loop is then skipped.
    for (std::int32_t i = 0; i < FBoundaryCount; ++i) {
        const TDGeometryBoundary& boundary = *GetBoundary(i);
        // After the first boundary that fails its own check, the others skip theirs.
        if (ok) {
            const double xMin = GetXMin();
            const double xMax = GetXMax();
            // A crossing found at an earlier boundary also clears ok and so ends these chain
            // checks, while the crossing tests below go on for every boundary. The -1 marks the
            // chain as a boundary, not a PL-line.
            ok = boundary.CheckChain(&Report, i, xMin, xMax, -1, PLLineCount());
        }
        // Only this boundary's own vertices are tried here; those of a neighbour are tried when
        // its turn comes, so each adjacent pair is compared at the vertices of both.
        for (const double x : TestXValues(boundary)) {
            if (i > 0 && LiesBelow(boundary, *GetBoundary(i - 1), x)) addCrossing(i - 1, i, x);
            if (i < FBoundaryCount - 1 && LiesAbove(boundary, *GetBoundary(i + 1), x))
                addCrossing(i + 1, i, x);
        }
    }

    // PL-lines count from 1 and are checked only while nothing has failed, so the first bad one
    // ends the loop.
    for (std::int32_t k = 1; k <= PLLineCount() && ok; ++k) {
        const double xMin = GetXMin();
        const double xMax = GetXMax();
        ok = GetPLLine(k)->CheckChain(&Report, -1, xMin, xMax, k, PLLineCount());
    }

    // Done whether or not Full is set. It must come before the next test, which then cannot report
    // a missing phreatic line when there are no PL-lines at all.
    if (PLLineCount() == 0) PhreaticLine = 0;
    if (Full && PhreaticLine > PLLineCount()) {
        Report.push_back(Format(InterfaceText(TextNoPhreaticLine), {PhreaticLine}));
        Report.push_back(Format(InterfaceText(TextPLLinesAvailable), {PLLineCount()}));
        ok = false;
    }
    // An unset phreatic line is no finding: the first PL-line is taken silently and ok stays as it
    // was.
    if (Full && PhreaticLine < 1 && PLLineCount() >= 1) PhreaticLine = 1;

    // Unlike the PL-line loop, this one does not stop at a failure, so every layer without a
    // material is listed.
    for (std::int32_t k = 1; k <= GetLayerCount(); ++k) {
        if (!GetLayerMaterialName(k).empty()) continue;
        Report.push_back(Format(InterfaceText(TextLayerWithoutMaterial), {k}));
        ok = false;
    }

    // Two boundaries are the least that enclose a layer, and they ensure that boundary 1 exists.
    if (Full && FBoundaryCount >= 2) {
        // The number of the uppermost layer is also the index of the boundary that carries its
        // PL-line numbers; boundary 0 carries no layer. Only the top of this layer and the bottom
        // of layer 1 are tested for NoPLLine here.
        const std::int32_t top = GetLayerCount();
        if (GetBoundary(top)->PLLineAtTop == NoPLLine) {
            Report.push_back(Format(InterfaceText(TextNoPLLineAtTop), {top}));
            ok = false;
        }
        if (GetBoundary(1)->PLLineAtBottom == NoPLLine) {
            Report.push_back(InterfaceText(TextNoPLLineAtBottom));
            ok = false;
        }
    }
    return ok;
}

bool TDGeometry::CheckGeometryToFile(bool Full, const std::string& FileName)
{
    std::vector<std::string> report;
    const bool ok = CheckGeometry(Full, report);
    // Without Full the findings are dropped and only the result is returned. A check that succeeds
    // writes nothing, so a file already present under that name is left as it is.
    if (Full && !ok) WriteErrorFile(FileName, report);
    return ok;
}

}  // namespace vlk
