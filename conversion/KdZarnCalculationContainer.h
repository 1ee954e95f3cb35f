#pragma once
// Runs one conversion call: reads the input document into the conversion object, reads the
// geometry file of a two-dimensional input and starts the conversion.

#include "RunTime.h"

#include <string>

namespace vlk {

class TDGeometry;

class EDZarnCalculationContainerError : public Exception {
public:
    using Exception::Exception;
};

class TDZarnCalculationContainer {
public:
    // Empties the process-wide file-version list, which the conversion fills again.
    TDZarnCalculationContainer();

    // Runs one conversion of the whole input document; raises on every failure. Everything
    // it makes is freed again on every path.
    void Execute(const char* Input);
    // Fills the empty Geometry from the geometry text file FileName, without its soils. A file
    // that cannot be read raises "Could not read Geometry Input file " + FileName; one that
    // holds no valid two-dimensional geometry with a boundary raises "Geometry Input file " +
    // FileName + " contains invalid data or is empty.".
    static void ReadGeometryFile(const std::string& FileName, TDGeometry& Geometry);
};

}  // namespace vlk
