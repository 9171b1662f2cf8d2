# tunnelix_embed_resources(TARGET <lib> SCRIPT <file.rc> REGISTER <FunctionName>)
#
# Compiles a resource script (format: platform/resources/script_parser.h)
# into the static library <lib>, whose function `void <FunctionName>()`
# registers the resources with the layer; the program calls it before it
# loads any of them. The build fails with file:line when the script or a
# file it names is invalid, and reruns when any of them changes.
function(tunnelix_generate_resources OUTPUT_VAR SCRIPT FUNCTION NAME)
    get_filename_component(script "${SCRIPT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    set(out "${CMAKE_CURRENT_BINARY_DIR}/${NAME}_resources.cpp")
    set(dep "${CMAKE_CURRENT_BINARY_DIR}/${NAME}_resources.d")
    file(RELATIVE_PATH display "${PROJECT_SOURCE_DIR}" "${script}")
    add_custom_command(
        OUTPUT "${out}"
        COMMAND tunnelix-rc ${ARGN} "${script}" "${out}" "${FUNCTION}" "${dep}" "${display}"
        DEPENDS tunnelix-rc "${script}"
        DEPFILE "${dep}"
        COMMENT "Compiling resources ${display}"
        VERBATIM)
    set(${OUTPUT_VAR} "${out}" PARENT_SCOPE)
endfunction()

function(tunnelix_embed_resources)
    cmake_parse_arguments(R "" "TARGET;SCRIPT;REGISTER" "" ${ARGN})
    if(NOT R_TARGET OR NOT R_SCRIPT OR NOT R_REGISTER)
        message(FATAL_ERROR "tunnelix_embed_resources needs TARGET, SCRIPT and REGISTER")
    endif()
    tunnelix_generate_resources(generated "${R_SCRIPT}" "${R_REGISTER}" "${R_TARGET}")
    add_library(${R_TARGET} STATIC "${generated}")
    target_link_libraries(${R_TARGET} PUBLIC win_resources)
endfunction()
