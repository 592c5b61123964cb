#pragma once
#include "app/main_doc.h"

// The document of this edition: workbook files end in ".cfb".
class CVantrellBasDoc : public CMainDoc {
 public:
  using CMainDoc::CMainDoc;
  QString DefaultExtension() const override { return ".cfb"; }
};
