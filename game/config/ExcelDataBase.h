#pragma once

// The base of every table (<Sheet>ExcelData over its row type). A table indexes its rows by
// pointers into its own row array, so it may be moved but never copied.
template <class Item>
class ExcelDataBase {
  public:
    using ItemType = Item;

    ExcelDataBase() = default;
    ExcelDataBase(const ExcelDataBase&) = delete;
    ExcelDataBase& operator=(const ExcelDataBase&) = delete;
    ExcelDataBase(ExcelDataBase&&) noexcept = default;
    ExcelDataBase& operator=(ExcelDataBase&&) noexcept = default;

  protected:
    ~ExcelDataBase() = default;
};
