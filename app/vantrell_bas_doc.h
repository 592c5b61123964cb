#pragma once
#include "app/main_doc.h"

// The document of this edition: workbook files end in ".cfb".
class CVantrellBasDoc : public CMainDoc {
 public:
  using CMainDoc::CMainDoc;
  // A change whose recovery copy is still due gets one before the document goes, as at any end
  // without the close handling.
  ~CVantrellBasDoc() override { FinishRecoveryCopy(); }
  QString DefaultExtension() const override { return ".cfb"; }
};
