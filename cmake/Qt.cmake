# Qt, and the kinds of target that need it.

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Network Qml Quick Svg WebSockets)

set(QT_QML_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml)

# moc 6.4 stumbles over these headers of libstdc++, and has no need of them.
set(CMAKE_AUTOMOC_MOC_OPTIONS -D_GLIBCXX_CONCEPTS -D_GLIBCXX_COROUTINE)

# brimlet_qt_library(<name> [LINK <libraries>]): a library of every source in and below the current folder.
function(brimlet_qt_library name)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.h *.cpp)
    brimlet_library(${name} SOURCES ${sources} LINK Qt6::Core ${ARG_LINK})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
endfunction()

# brimlet_qml_library(<name> URI <module> [LINK <libraries>]): the same, whose QML_ELEMENT types form a QML module.
# A program that shows scenes links <name>plugin.
function(brimlet_qml_library name)
    cmake_parse_arguments(ARG "" "URI" "LINK" ${ARGN})
    brimlet_qt_library(${name} LINK ${ARG_LINK})

    # Its qmldir names the modules of the libraries it links, so that a tool reading the module finds the base types.
    # The type registrar of Qt 6.4 finds a base class only by its full name: a QML type of ours names its base with
    # brimlet:: for the same reason.
    set(dependencies QtQuick)
    foreach(library IN LISTS ARG_LINK)
        if(TARGET ${library})
            get_target_property(uri ${library} QT_QML_MODULE_URI)
            if(uri)
                list(APPEND dependencies ${uri})
            endif()
        endif()
    endforeach()
    qt_add_qml_module(${name} URI ${ARG_URI} VERSION 1.0 DEPENDENCIES ${dependencies})

    # The generated registration includes each header by its bare name.
    get_target_property(folders ${name} SOURCES)
    list(FILTER folders INCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/.*\\.h$")
    list(TRANSFORM folders REPLACE "/[^/]*$" "")
    list(REMOVE_DUPLICATES folders)
    target_include_directories(${name} PRIVATE ${folders})
endfunction()
