#pragma once
// Choosing the copy of the workbook shown: the "Scenario" and "Company" lists on a toolbar row of
// their own and under View, and Ctrl+PageDown / Ctrl+PageUp through the scenarios. A list is there only
// while the workbook holds more than one real scenario or company; a choice never marks the document
// modified.
class CMainDoc;
class CMainFrame;
class CVantrellBasView;

void InstallCopyCommands(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view);
