"""Prints what an .xlsx file holds, one line per fact, for the export tests to compare."""
import sys

import openpyxl


def main(path):
    formulas = openpyxl.load_workbook(path)
    values = openpyxl.load_workbook(path, data_only=True)
    print(f"title\t{formulas.properties.title or ''}")
    print(f"active\t{formulas.active.title}")
    for sheet in formulas.worksheets:
        cached = values[sheet.title]
        print(f"sheet\t{sheet.title}\t{sheet.freeze_panes}")
        for merged in sheet.merged_cells.ranges:
            print(f"merged\t{sheet.title}\t{merged.coord}")
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                value = cell.value
                if isinstance(value, str) and value.startswith("="):
                    print(f"formula\t{sheet.title}\t{cell.coordinate}\t{value}\t{cached[cell.coordinate].value}")
                else:
                    print(f"value\t{sheet.title}\t{cell.coordinate}\t{value}")
                print(f"style\t{sheet.title}\t{cell.coordinate}\t{cell.number_format}\t{bool(cell.font.b)}\t{cell.border.top.style}")


if __name__ == "__main__":
    main(sys.argv[1])
