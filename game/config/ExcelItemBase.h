#pragma once

// The base of every table row (<Sheet>ExcelItem). It has no fields: a row's fields are its sheet's
// columns. Rows are shared read-only once their table is loaded.
struct ExcelItemBase {};
