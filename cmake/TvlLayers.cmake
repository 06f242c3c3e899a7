# The layering check's input: every library target defined under libs/, with its folder, its
# sources and what it links, written to the build folder once all folders are read (links may be
# added after a target is made). scripts/check-layers.py reads it against libs/Layers.txt.

function(_tvl_layer_targets dir out_var)
    get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(_sub IN LISTS _subdirs)
        _tvl_layer_targets(${_sub} _more)
        list(APPEND _targets ${_more})
    endforeach()
    set(${out_var} ${_targets} PARENT_SCOPE)
endfunction()

# The targets of the given types under the folder, in the manifest's form, written to the file.
function(_tvl_write_target_manifest dir types file)
    _tvl_layer_targets(${dir} _targets)
    set(_text "")
    foreach(_t IN LISTS _targets)
        get_target_property(_type ${_t} TYPE)
        if(NOT _type MATCHES "^(${types})$" OR _t MATCHES "^tvl_pch_")
            continue()
        endif()
        get_target_property(_dir ${_t} SOURCE_DIR)
        file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${_dir})
        # Test, benchmark and fuzz helpers are not layers: like programs they may link anything.
        if(_rel MATCHES "/(tests|bench|fuzz)(/|$)")
            continue()
        endif()
        set(_links)
        foreach(_prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(_l ${_t} ${_prop})
            if(_l)
                list(APPEND _links ${_l})
            endif()
        endforeach()
        # Links made from another folder carry ::@ markers around them.
        list(FILTER _links EXCLUDE REGEX "^::@")
        list(REMOVE_DUPLICATES _links)
        get_target_property(_sources ${_t} SOURCES)
        set(_files)
        foreach(_s IN LISTS _sources)
            if(_s MATCHES "^\\$<")
                continue()
            endif()
            get_filename_component(_abs ${_s} ABSOLUTE BASE_DIR ${_dir})
            file(RELATIVE_PATH _srel ${PROJECT_SOURCE_DIR} ${_abs})
            list(APPEND _files ${_srel})
        endforeach()
        list(JOIN _links " " _links)
        list(JOIN _files " " _files)
        string(APPEND _text "target ${_t}\ntype ${_type}\ndir ${_rel}\nlinks ${_links}\nsources ${_files}\n\n")
    endforeach()
    file(WRITE ${file} "${_text}")
endfunction()

function(_tvl_write_layer_manifest)
    _tvl_write_target_manifest(${PROJECT_SOURCE_DIR}/libs
        "(SHARED|STATIC|OBJECT|INTERFACE)_LIBRARY" ${CMAKE_BINARY_DIR}/library-layers.txt)
endfunction()

# The resource check's input: every program, plug-in and library of the suite with what it
# links and its sources (scripts/check-resources.py).
function(_tvl_write_resource_manifest)
    _tvl_write_target_manifest(${PROJECT_SOURCE_DIR}
        "EXECUTABLE|(SHARED|STATIC|OBJECT|MODULE)_LIBRARY" ${CMAKE_BINARY_DIR}/suite-targets.txt)
endfunction()
