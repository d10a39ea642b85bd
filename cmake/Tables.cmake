# The configuration tables: each sheet of content/tables becomes a generated C++ header of table
# classes (tablegen) and a table asset in the built-in resources folder of the packaged data
# folder (tableassets, a program compiled from the generated classes).

set(VORELLA_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(VORELLA_DATA_DIR ${CMAKE_BINARY_DIR}/data)

# The sheets the game loads, in the order GlobalExcelData loads them.
set(VORELLA_TABLE_SHEETS
  default_language Map Rank Purchase Constant DressUp MoveAnime People Slot PKLevel Chat Comment
  RandomName RandomFans ClashEquip Color DressShop Trophy)

# vorella_table_code(<headers_var> OUT_DIR <dir> SHEETS <csv>... [INCLUDES <header>...])
# Generates <dir>/tables/<Sheet>ExcelData.h from each sheet; reruns when the sheet or tablegen
# changes. INCLUDES are the headers declaring the enumerations the sheets' keywords name.
function(vorella_table_code headers_var)
  cmake_parse_arguments(T "" "OUT_DIR" "SHEETS;INCLUDES" ${ARGN})
  set(include_args)
  foreach(header ${T_INCLUDES})
    list(APPEND include_args --include ${header})
  endforeach()
  set(headers)
  foreach(sheet ${T_SHEETS})
    get_filename_component(name ${sheet} NAME_WE)
    set(header ${T_OUT_DIR}/tables/${name}ExcelData.h)
    add_custom_command(OUTPUT ${header}
      COMMAND tablegen code ${sheet} ${header} ${include_args}
      DEPENDS tablegen ${sheet}
      COMMENT "Generating the ${name} table code"
      VERBATIM)
    list(APPEND headers ${header})
  endforeach()
  set(${headers_var} ${headers} PARENT_SCOPE)
endfunction()
