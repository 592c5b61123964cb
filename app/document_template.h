#pragma once
// The names of the one document type: workbook files ending in ".cfb".
#include "platform/file_dialogs.h"

namespace DocumentTemplate {

inline constexpr const char* kWindowTitle = "Vantrell Basic";
inline constexpr const char* kFilterName = "Vantrell Basic Files (*.cfb)";
inline constexpr const char* kFilterExtension = ".cfb";
inline constexpr const char* kFileTypeId = "VantrellBas.Document";
inline constexpr const char* kFileTypeName = "Vantrell-Bas.Document";

inline Platform::FileFilter WorkbookFilter() { return {kFilterName, kFilterExtension}; }

}  // namespace DocumentTemplate
