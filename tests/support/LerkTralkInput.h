/*
 * Builds the XML text of an input document by joining strings. A test changes the fields of
 * TLerkTralkInput that matter to it and calls InputDocument, which goes through them in document
 * order, with XmlPoints for the point lists and Number for the doubles. Texts are inserted as they
 * stand, so a value with an ampersand, a quote or a less-than sign must arrive already escaped.
 * Nothing checks that the values agree with each other, which lets a test describe inconsistent
 * input too.
 */
#pragma once
// Input documents of the conversion, written from a few values: the dike of the examples by
// default. Standard C++ only, so that tests of the shared library can use it too.

#include <charconv>
#include <string>
#include <utility>
#include <vector>

using TPoints = std::vector<std::pair<double, double>>;

// Only the top of a layer is given. With the default values L1 starts at 6, L2 at -1 and L3 at -4,
// and the BottomLevel of the profile, -12, closes the last one.
struct TProfileLayerInput {
    std::string Id;
    std::string Soil;
    double Top;
};

// The dike of the examples by default: one-dimensional, with the three-layer profile of
// FillDike1D and the soil database soils.mdb.
struct TLerkTralkInput {
    // Points are x and height. The crest runs from x 20 to x 24 at height 5, the same x values as
    // DikeTopAtRiver and DikeTopAtPolder, so a test that moves the crest has to change those as
    // well.
    TPoints SurfaceLine = {{0, 0}, {10, 0}, {20, 5}, {24, 5}, {34, 0}, {50, 0}};
    // The second line is empty on purpose of position: it still yields an element without points,
    // so the third line stays third.
    std::vector<TPoints> PLLines = {{{0, 4}, {20, 4}, {34, -0.5}, {50, -0.5}}, {}, {{0, 1.5}, {50, 1}}};
    std::string SoilDBName = "soils.mdb";
    std::string OutputFileName = "out/dike-1d.slopew.xml";
    std::string GridPosition = "Right";
    double DikeTopAtRiver = 20;
    double DikeTopAtPolder = 24;
    // GeometryFileName and MaterialForDike are written only when this is true. WithProfile is
    // independent of it, so a two-dimensional document holds the profile too unless that is
    // switched off.
    bool TwoDimensional = false;
    std::string GeometryFileName;
    std::string MaterialForDike;
    bool WithProfile = true;
    std::vector<TProfileLayerInput> Layers = {
        {"L1", "Clay", 6.0}, {"L2", "Peat", -1.0}, {"L3", "Sand", -4.0}};
    double BottomLevel = -12.0;
    // Refers to a layer by its Id, so it must follow when Layers is replaced.
    std::string BottomSandLayerId = "L3";
    std::string InfiltrationLayerId;
    std::string InBetweenSandLayerId;
};

// Gives the shortest text that reads back as the same double, whatever the locale: -12.0 becomes
// "-12" and 20.5 stays "20.5". That form fits well within 64 characters, so the error code is not
// looked at. to_chars writes no terminating NUL, hence the end pointer.
inline std::string Number(double Value)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, Value);
    return std::string(buffer, end.ptr);
}

// The point {10, 0} becomes an element with XCoord="10" and YCoord="0". An empty list gives an
// empty text.
inline std::string XmlPoints(const char* Element, const TPoints& Points)
{
    std::string text;
    for (const auto& [x, y] : Points)
        text +=
            std::string("<tns2:") + Element + " XCoord=\"" + Number(x) + "\" YCoord=\"" + Number(y) + "\"/>";
    return text;
}

inline std::string InputDocument(const TLerkTralkInput& Input)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<tns:LerkTralkDoc xmlns:tns=\"http://www.vandrel.com/2008/LerkTralkDocDefinition\" "
        "xmlns:tns1=\"http://www.vandrel.com/2008/FileIdentificationDefinition\" "
        "xmlns:tns2=\"http://www.vandrel.com/2008/LerkTralkInputDefinition\" "
        "xmlns:tns3=\"http://www.vandrel.com/2008/ProfileDefinition\">"
        "<tns:FileIdentification Application=\"Lerk\" Version=\"1.0.0.0\" Company=\"Vandrel\" "
        "License=\"\" Created=\"2026-12-27\" Description=\"Dike\"/>"
        "<tns:LerkTralkInput SoilDBName=\"" +
        Input.SoilDBName + "\" TralkFileName=\"" + Input.OutputFileName +
        "\">"
        "<tns2:SurfaceLine>" +
        XmlPoints("SurfacePoint", Input.SurfaceLine) +
        "</tns2:SurfaceLine>"
        "<tns2:ExternalPLLines>";
    for (const TPoints& line : Input.PLLines)
        text += "<tns2:PLLines IsPhreatic=\"false\" BoundaryLayer=\"0\">" + XmlPoints("PLPoint", line) +
                "</tns2:PLLines>";
    // The traffic load is fixed at x 20.5 to 23.5, inside the default crest; it does not move with
    // DikeTopAtRiver and DikeTopAtPolder.
    text +=
        "</tns2:ExternalPLLines>"
        "<tns2:Model CalculationModel=\"Bishop\" ShearStrength=\"CPhi\" Probabilistic=\"false\" "
        "SearchMethod=\"Grid\" GridPosition=\"" +
        Input.GridPosition +
        "\"/>"
        "<tns2:ZoneAreas DikeTableHeight=\"0\" XCoordinateDikeTopAtRiver=\"" +
        Number(Input.DikeTopAtRiver) + "\" XCoordinateDikeTopAtPolder=\"" + Number(Input.DikeTopAtPolder) +
        "\" XCoordinateStartRestProfile=\"0\" SafetyFactorZone1A=\"1\" SafetyFactorZone1B=\"1\"/>"
        "<tns2:TrafficLoad XCoordinateAtRiver=\"20.5\" XCoordinateAtPolder=\"23.5\" Load=\"13\"/>";
    if (Input.TwoDimensional)
        text +=
            "<tns2:GeometryCreationOptions SoilGeometryType=\"SoilGeometry2D\" SoilGeometry2DFilename=\"" +
            Input.GeometryFileName + "\" MaterialForDike=\"" + Input.MaterialForDike + "\"/>";
    else
        text += "<tns2:GeometryCreationOptions SoilGeometryType=\"SoilGeometry1D\"/>";
    text += "</tns:LerkTralkInput>";
    if (Input.WithProfile) {
        text += "<tns:Profile Name=\"Dike profile\" BottomLevel=\"" + Number(Input.BottomLevel) + "\"";
        // An empty id leaves the attribute out altogether instead of writing an empty one; the
        // same holds for the two ids below.
        if (!Input.BottomSandLayerId.empty())
            text += " BottomSandLayerId=\"" + Input.BottomSandLayerId + "\"";
        if (!Input.InfiltrationLayerId.empty())
            text += " InfiltrationLayerId=\"" + Input.InfiltrationLayerId + "\"";
        if (!Input.InBetweenSandLayerId.empty())
            text += " InBetweenSandLayerId=\"" + Input.InBetweenSandLayerId + "\"";
        text += "><tns3:Layers>";
        // Layers are written in the order of the vector, without sorting by level, so a test can
        // also give them out of order.
        for (const TProfileLayerInput& layer : Input.Layers)
            text += "<tns3:Layer ID=\"" + layer.Id + "\" SoilID=\"" + layer.Soil + "\" TopLevel=\"" +
                    Number(layer.Top) + "\"/>";
        text += "</tns3:Layers></tns:Profile>";
    }
    return text + "</tns:LerkTralkDoc>";
}
