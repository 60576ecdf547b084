"""Prints, as JSON, the protection of each sheet of a workbook as openpyxl reads it, and whether the stored
SHA-512 hash is the one the given password gives."""
import base64
import hashlib
import json
import sys

import openpyxl

FLAGS = ["sheet", "objects", "scenarios", "formatCells", "formatColumns", "formatRows", "insertColumns",
         "insertRows", "insertHyperlinks", "deleteColumns", "deleteRows", "selectLockedCells", "sort",
         "autoFilter", "pivotTables", "selectUnlockedCells"]


def iterated_hash(salt, password, spin_count):
    digest = hashlib.sha512(salt + password.encode("utf-16-le")).digest()
    for i in range(spin_count):
        digest = hashlib.sha512(digest + i.to_bytes(4, "little")).digest()
    return base64.b64encode(digest).decode()


def main(path, password):
    book = openpyxl.load_workbook(path)
    sheets = {}
    for sheet in book.worksheets:
        protection = sheet.protection
        entry = {flag: bool(getattr(protection, flag)) for flag in FLAGS}
        entry["algorithmName"] = protection.algorithmName
        entry["spinCount"] = protection.spinCount
        entry["hashMatches"] = bool(protection.hashValue) and protection.hashValue == iterated_hash(
            base64.b64decode(protection.saltValue), password, int(protection.spinCount))
        sheets[sheet.title] = entry
    print(json.dumps(sheets, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
