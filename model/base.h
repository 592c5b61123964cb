#pragma once
// CBase: what every object of the workbook tree has — a name, a hidden flag and a stored mark.
#include <cstdint>
#include <string>

namespace Database {

class CBase {
 public:
  virtual ~CBase() = default;

  // The run-time class name, as the file format tags the object.
  virtual const char* ClassName() const = 0;

  virtual void SetHidden(bool flag) { hidden = flag; }
  virtual bool GetHidden() const { return hidden; }
  virtual std::string GetName() const { return name; }

  std::string name = " ";
  bool hidden = false;
  std::int32_t mark = 0;  // kept and stored; nothing changes it

 protected:
  CBase() = default;
  CBase(const CBase&) = default;
  CBase& operator=(const CBase&) = default;
};

// Scenario, company and view names are never empty: the empty name becomes one blank.
inline std::string NonEmptyName(const std::string& name) { return name.empty() ? std::string(" ") : name; }

}  // namespace Database
