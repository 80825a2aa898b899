/*
 * Turns the separate element classes into one vector of uniform Element records. An array of
 * function pointers, one per class, fixes the order; BuildElementTable calls them in turn and
 * appends what each returns. The array holds only function addresses, so the element objects are
 * constructed when the table is built, and again on each further build. A new element needs its
 * header included here, because its maker constructs the class, and an entry in the array. The
 * includes are sorted by name and have no influence on ids.
 */
#include "physics/tables/Element.h"

#include "physics/element_types/Element_116.h"
#include "physics/element_types/Element_146.h"
#include "physics/element_types/Element_ACEL.h"
#include "physics/element_types/Element_ACID.h"
#include "physics/element_types/Element_AMTR.h"
#include "physics/element_types/Element_ANAR.h"
#include "physics/element_types/Element_ARAY.h"
#include "physics/element_types/Element_BANG.h"
#include "physics/element_types/Element_BCLN.h"
#include "physics/element_types/Element_BCOL.h"
#include "physics/element_types/Element_BGLA.h"
#include "physics/element_types/Element_BHOL.h"
#include "physics/element_types/Element_BIZR.h"
#include "physics/element_types/Element_BIZRG.h"
#include "physics/element_types/Element_BIZRS.h"
#include "physics/element_types/Element_BMTL.h"
#include "physics/element_types/Element_BOMB.h"
#include "physics/element_types/Element_BOYL.h"
#include "physics/element_types/Element_BRAY.h"
#include "physics/element_types/Element_BRCK.h"
#include "physics/element_types/Element_BREC.h"
#include "physics/element_types/Element_BRMT.h"
#include "physics/element_types/Element_BTRY.h"
#include "physics/element_types/Element_BVBR.h"
#include "physics/element_types/Element_C5.h"
#include "physics/element_types/Element_CAUS.h"
#include "physics/element_types/Element_CBNW.h"
#include "physics/element_types/Element_CFLM.h"
#include "physics/element_types/Element_CLNE.h"
#include "physics/element_types/Element_CLST.h"
#include "physics/element_types/Element_CNCT.h"
#include "physics/element_types/Element_CO2.h"
#include "physics/element_types/Element_COAL.h"
#include "physics/element_types/Element_CONV.h"
#include "physics/element_types/Element_CRAY.h"
#include "physics/element_types/Element_CRMC.h"
#include "physics/element_types/Element_DCEL.h"
#include "physics/element_types/Element_DESL.h"
#include "physics/element_types/Element_DEST.h"
#include "physics/element_types/Element_DEUT.h"
#include "physics/element_types/Element_DLAY.h"
#include "physics/element_types/Element_DMG.h"
#include "physics/element_types/Element_DMND.h"
#include "physics/element_types/Element_DRAY.h"
#include "physics/element_types/Element_DRIC.h"
#include "physics/element_types/Element_DSTW.h"
#include "physics/element_types/Element_DTEC.h"
#include "physics/element_types/Element_DUST.h"
#include "physics/element_types/Element_DYST.h"
#include "physics/element_types/Element_ELEC.h"
#include "physics/element_types/Element_EMBR.h"
#include "physics/element_types/Element_EMP.h"
#include "physics/element_types/Element_ETRD.h"
#include "physics/element_types/Element_EXOT.h"
#include "physics/element_types/Element_FIGH.h"
#include "physics/element_types/Element_FILT.h"
#include "physics/element_types/Element_FIRE.h"
#include "physics/element_types/Element_FIRW.h"
#include "physics/element_types/Element_FOG.h"
#include "physics/element_types/Element_FRAY.h"
#include "physics/element_types/Element_FRME.h"
#include "physics/element_types/Element_FRZW.h"
#include "physics/element_types/Element_FRZZ.h"
#include "physics/element_types/Element_FSEP.h"
#include "physics/element_types/Element_FUSE.h"
#include "physics/element_types/Element_FWRK.h"
#include "physics/element_types/Element_GAS.h"
#include "physics/element_types/Element_GBMB.h"
#include "physics/element_types/Element_GEL.h"
#include "physics/element_types/Element_GLAS.h"
#include "physics/element_types/Element_GLOW.h"
#include "physics/element_types/Element_GOLD.h"
#include "physics/element_types/Element_GOO.h"
#include "physics/element_types/Element_GPMP.h"
#include "physics/element_types/Element_GRAV.h"
#include "physics/element_types/Element_GRVT.h"
#include "physics/element_types/Element_GUNP.h"
#include "physics/element_types/Element_H2.h"
#include "physics/element_types/Element_HSWC.h"
#include "physics/element_types/Element_ICEI.h"
#include "physics/element_types/Element_IGNT.h"
#include "physics/element_types/Element_INSL.h"
#include "physics/element_types/Element_INST.h"
#include "physics/element_types/Element_INVIS.h"
#include "physics/element_types/Element_INWR.h"
#include "physics/element_types/Element_IRON.h"
#include "physics/element_types/Element_ISOZ.h"
#include "physics/element_types/Element_ISZS.h"
#include "physics/element_types/Element_LAVA.h"
#include "physics/element_types/Element_LCRY.h"
#include "physics/element_types/Element_LIFE.h"
#include "physics/element_types/Element_LIGH.h"
#include "physics/element_types/Element_LNTG.h"
#include "physics/element_types/Element_LO2.h"
#include "physics/element_types/Element_LOLZ.h"
#include "physics/element_types/Element_LOVE.h"
#include "physics/element_types/Element_LRBD.h"
#include "physics/element_types/Element_MERC.h"
#include "physics/element_types/Element_METL.h"
#include "physics/element_types/Element_MORT.h"
#include "physics/element_types/Element_MWAX.h"
#include "physics/element_types/Element_NBHL.h"
#include "physics/element_types/Element_NBLE.h"
#include "physics/element_types/Element_NEUT.h"
#include "physics/element_types/Element_NICE.h"
#include "physics/element_types/Element_NITR.h"
#include "physics/element_types/Element_NONE.h"
#include "physics/element_types/Element_NSCN.h"
#include "physics/element_types/Element_NTCT.h"
#include "physics/element_types/Element_NWHL.h"
#include "physics/element_types/Element_O2.h"
#include "physics/element_types/Element_OIL.h"
#include "physics/element_types/Element_PBCN.h"
#include "physics/element_types/Element_PCLN.h"
#include "physics/element_types/Element_PHOT.h"
#include "physics/element_types/Element_PIPE.h"
#include "physics/element_types/Element_PLEX.h"
#include "physics/element_types/Element_PLNT.h"
#include "physics/element_types/Element_PLSM.h"
#include "physics/element_types/Element_PLUT.h"
#include "physics/element_types/Element_PPIP.h"
#include "physics/element_types/Element_PQRT.h"
#include "physics/element_types/Element_PROT.h"
#include "physics/element_types/Element_PRTI.h"
#include "physics/element_types/Element_PRTO.h"
#include "physics/element_types/Element_PSCN.h"
#include "physics/element_types/Element_PSNS.h"
#include "physics/element_types/Element_PSTE.h"
#include "physics/element_types/Element_PSTN.h"
#include "physics/element_types/Element_PSTS.h"
#include "physics/element_types/Element_PTCT.h"
#include "physics/element_types/Element_PUMP.h"
#include "physics/element_types/Element_PVOD.h"
#include "physics/element_types/Element_QRTZ.h"
#include "physics/element_types/Element_RBDM.h"
#include "physics/element_types/Element_RIME.h"
#include "physics/element_types/Element_RPEL.h"
#include "physics/element_types/Element_SALT.h"
#include "physics/element_types/Element_SAND.h"
#include "physics/element_types/Element_SHLD1.h"
#include "physics/element_types/Element_SHLD2.h"
#include "physics/element_types/Element_SHLD3.h"
#include "physics/element_types/Element_SHLD4.h"
#include "physics/element_types/Element_SING.h"
#include "physics/element_types/Element_SLTW.h"
#include "physics/element_types/Element_SMKE.h"
#include "physics/element_types/Element_SNOW.h"
#include "physics/element_types/Element_SOAP.h"
#include "physics/element_types/Element_SPAWN.h"
#include "physics/element_types/Element_SPAWN2.h"
#include "physics/element_types/Element_SPNG.h"
#include "physics/element_types/Element_SPRK.h"
#include "physics/element_types/Element_STKM.h"
#include "physics/element_types/Element_STKM2.h"
#include "physics/element_types/Element_STNE.h"
#include "physics/element_types/Element_STOR.h"
#include "physics/element_types/Element_SWCH.h"
#include "physics/element_types/Element_TESC.h"
#include "physics/element_types/Element_THDR.h"
#include "physics/element_types/Element_THRM.h"
#include "physics/element_types/Element_TRON.h"
#include "physics/element_types/Element_TSNS.h"
#include "physics/element_types/Element_TTAN.h"
#include "physics/element_types/Element_TUNG.h"
#include "physics/element_types/Element_URAN.h"
#include "physics/element_types/Element_VIBR.h"
#include "physics/element_types/Element_VINE.h"
#include "physics/element_types/Element_VIRS.h"
#include "physics/element_types/Element_VOID.h"
#include "physics/element_types/Element_VRSG.h"
#include "physics/element_types/Element_VRSS.h"
#include "physics/element_types/Element_WARP.h"
#include "physics/element_types/Element_WATR.h"
#include "physics/element_types/Element_WAX.h"
#include "physics/element_types/Element_WHOL.h"
#include "physics/element_types/Element_WIFI.h"
#include "physics/element_types/Element_WIRE.h"
#include "physics/element_types/Element_WOOD.h"
#include "physics/element_types/Element_WTRV.h"
#include "physics/element_types/Element_YEST.h"

namespace
{
using RecordMaker = Element (*)();

// Builds the element's class object and keeps a plain copy of its record.
template <typename ElementClass> Element MakeRecord()
{
    // Converting the temporary to the return type copies only its Element part. Data members or
    // virtual overrides added by the derived class are lost, and the copy behaves as a plain
    // Element. An element's own behaviour therefore has to travel in StepFunc, DrawFunc and
    // IconFunc, which are ordinary fields and are copied along. The text fields are copied as
    // pointers, so they must point to storage that outlives the temporary, as string literals do.
    // The class must be default-constructible and derive from Element.
    return ElementClass();
}

// In id order: the position of a maker is the id of its element.
const RecordMaker kRecordMakers[] = {
    &MakeRecord<Element_NONE>,   // 0
    &MakeRecord<Element_DUST>,   // 1
    &MakeRecord<Element_WATR>,   // 2
    &MakeRecord<Element_OIL>,    // 3
    &MakeRecord<Element_FIRE>,   // 4
    &MakeRecord<Element_STNE>,   // 5
    &MakeRecord<Element_LAVA>,   // 6
    &MakeRecord<Element_GUNP>,   // 7
    &MakeRecord<Element_NITR>,   // 8
    &MakeRecord<Element_CLNE>,   // 9
    &MakeRecord<Element_GAS>,    // 10
    &MakeRecord<Element_PLEX>,   // 11
    &MakeRecord<Element_GOO>,    // 12
    &MakeRecord<Element_ICEI>,   // 13
    &MakeRecord<Element_METL>,   // 14
    &MakeRecord<Element_SPRK>,   // 15
    &MakeRecord<Element_SNOW>,   // 16
    &MakeRecord<Element_WOOD>,   // 17
    &MakeRecord<Element_NEUT>,   // 18
    &MakeRecord<Element_PLUT>,   // 19
    &MakeRecord<Element_PLNT>,   // 20
    &MakeRecord<Element_ACID>,   // 21
    &MakeRecord<Element_VOID>,   // 22
    &MakeRecord<Element_WTRV>,   // 23
    &MakeRecord<Element_CNCT>,   // 24
    &MakeRecord<Element_DSTW>,   // 25
    &MakeRecord<Element_SALT>,   // 26
    &MakeRecord<Element_SLTW>,   // 27
    &MakeRecord<Element_DMND>,   // 28
    &MakeRecord<Element_BMTL>,   // 29
    &MakeRecord<Element_BRMT>,   // 30
    &MakeRecord<Element_PHOT>,   // 31
    &MakeRecord<Element_URAN>,   // 32
    &MakeRecord<Element_WAX>,    // 33
    &MakeRecord<Element_MWAX>,   // 34
    &MakeRecord<Element_PSCN>,   // 35
    &MakeRecord<Element_NSCN>,   // 36
    &MakeRecord<Element_LNTG>,   // 37
    &MakeRecord<Element_INSL>,   // 38
    &MakeRecord<Element_BHOL>,   // 39
    &MakeRecord<Element_WHOL>,   // 40
    &MakeRecord<Element_RBDM>,   // 41
    &MakeRecord<Element_LRBD>,   // 42
    &MakeRecord<Element_NTCT>,   // 43
    &MakeRecord<Element_SAND>,   // 44
    &MakeRecord<Element_GLAS>,   // 45
    &MakeRecord<Element_PTCT>,   // 46
    &MakeRecord<Element_BGLA>,   // 47
    &MakeRecord<Element_THDR>,   // 48
    &MakeRecord<Element_PLSM>,   // 49
    &MakeRecord<Element_ETRD>,   // 50
    &MakeRecord<Element_NICE>,   // 51
    &MakeRecord<Element_NBLE>,   // 52
    &MakeRecord<Element_BTRY>,   // 53
    &MakeRecord<Element_LCRY>,   // 54
    &MakeRecord<Element_STKM>,   // 55
    &MakeRecord<Element_SWCH>,   // 56
    &MakeRecord<Element_SMKE>,   // 57
    &MakeRecord<Element_DESL>,   // 58
    &MakeRecord<Element_COAL>,   // 59
    &MakeRecord<Element_LO2>,    // 60
    &MakeRecord<Element_O2>,     // 61
    &MakeRecord<Element_INWR>,   // 62
    &MakeRecord<Element_YEST>,   // 63
    &MakeRecord<Element_DYST>,   // 64
    &MakeRecord<Element_THRM>,   // 65
    &MakeRecord<Element_GLOW>,   // 66
    &MakeRecord<Element_BRCK>,   // 67
    &MakeRecord<Element_CFLM>,   // 68
    &MakeRecord<Element_FIRW>,   // 69
    &MakeRecord<Element_FUSE>,   // 70
    &MakeRecord<Element_FSEP>,   // 71
    &MakeRecord<Element_AMTR>,   // 72
    &MakeRecord<Element_BCOL>,   // 73
    &MakeRecord<Element_PCLN>,   // 74
    &MakeRecord<Element_HSWC>,   // 75
    &MakeRecord<Element_IRON>,   // 76
    &MakeRecord<Element_MORT>,   // 77
    &MakeRecord<Element_LIFE>,   // 78
    &MakeRecord<Element_DLAY>,   // 79
    &MakeRecord<Element_CO2>,    // 80
    &MakeRecord<Element_DRIC>,   // 81
    &MakeRecord<Element_CBNW>,   // 82
    &MakeRecord<Element_STOR>,   // 83
    &MakeRecord<Element_PVOD>,   // 84
    &MakeRecord<Element_CONV>,   // 85
    &MakeRecord<Element_CAUS>,   // 86
    &MakeRecord<Element_LIGH>,   // 87
    &MakeRecord<Element_TESC>,   // 88
    &MakeRecord<Element_DEST>,   // 89
    &MakeRecord<Element_SPNG>,   // 90
    &MakeRecord<Element_RIME>,   // 91
    &MakeRecord<Element_FOG>,    // 92
    &MakeRecord<Element_BCLN>,   // 93
    &MakeRecord<Element_LOVE>,   // 94
    &MakeRecord<Element_DEUT>,   // 95
    &MakeRecord<Element_WARP>,   // 96
    &MakeRecord<Element_PUMP>,   // 97
    &MakeRecord<Element_FWRK>,   // 98
    &MakeRecord<Element_PIPE>,   // 99
    &MakeRecord<Element_FRZZ>,   // 100
    &MakeRecord<Element_FRZW>,   // 101
    &MakeRecord<Element_GRAV>,   // 102
    &MakeRecord<Element_BIZR>,   // 103
    &MakeRecord<Element_BIZRG>,  // 104
    &MakeRecord<Element_BIZRS>,  // 105
    &MakeRecord<Element_INST>,   // 106
    &MakeRecord<Element_ISOZ>,   // 107
    &MakeRecord<Element_ISZS>,   // 108
    &MakeRecord<Element_PRTI>,   // 109
    &MakeRecord<Element_PRTO>,   // 110
    &MakeRecord<Element_PSTE>,   // 111
    &MakeRecord<Element_PSTS>,   // 112
    &MakeRecord<Element_ANAR>,   // 113
    &MakeRecord<Element_VINE>,   // 114
    &MakeRecord<Element_INVIS>,  // 115
    &MakeRecord<Element_116>,    // 116
    &MakeRecord<Element_SPAWN2>, // 117
    &MakeRecord<Element_SPAWN>,  // 118
    &MakeRecord<Element_SHLD1>,  // 119
    &MakeRecord<Element_SHLD2>,  // 120
    &MakeRecord<Element_SHLD3>,  // 121
    &MakeRecord<Element_SHLD4>,  // 122
    &MakeRecord<Element_LOLZ>,   // 123
    &MakeRecord<Element_WIFI>,   // 124
    &MakeRecord<Element_FILT>,   // 125
    &MakeRecord<Element_ARAY>,   // 126
    &MakeRecord<Element_BRAY>,   // 127
    &MakeRecord<Element_STKM2>,  // 128
    &MakeRecord<Element_BOMB>,   // 129
    &MakeRecord<Element_C5>,     // 130
    &MakeRecord<Element_SING>,   // 131
    &MakeRecord<Element_QRTZ>,   // 132
    &MakeRecord<Element_PQRT>,   // 133
    &MakeRecord<Element_EMP>,    // 134
    &MakeRecord<Element_BREC>,   // 135
    &MakeRecord<Element_ELEC>,   // 136
    &MakeRecord<Element_ACEL>,   // 137
    &MakeRecord<Element_DCEL>,   // 138
    &MakeRecord<Element_BANG>,   // 139
    &MakeRecord<Element_IGNT>,   // 140
    &MakeRecord<Element_BOYL>,   // 141
    &MakeRecord<Element_GEL>,    // 142
    &MakeRecord<Element_TRON>,   // 143
    &MakeRecord<Element_TTAN>,   // 144
    &MakeRecord<Element_EXOT>,   // 145
    &MakeRecord<Element_146>,    // 146
    &MakeRecord<Element_EMBR>,   // 147
    &MakeRecord<Element_H2>,     // 148
    &MakeRecord<Element_SOAP>,   // 149
    &MakeRecord<Element_NBHL>,   // 150
    &MakeRecord<Element_NWHL>,   // 151
    &MakeRecord<Element_MERC>,   // 152
    &MakeRecord<Element_PBCN>,   // 153
    &MakeRecord<Element_GPMP>,   // 154
    &MakeRecord<Element_CLST>,   // 155
    &MakeRecord<Element_WIRE>,   // 156
    &MakeRecord<Element_GBMB>,   // 157
    &MakeRecord<Element_FIGH>,   // 158
    &MakeRecord<Element_FRAY>,   // 159
    &MakeRecord<Element_RPEL>,   // 160
    &MakeRecord<Element_PPIP>,   // 161
    &MakeRecord<Element_DTEC>,   // 162
    &MakeRecord<Element_DMG>,    // 163
    &MakeRecord<Element_TSNS>,   // 164
    &MakeRecord<Element_VIBR>,   // 165
    &MakeRecord<Element_BVBR>,   // 166
    &MakeRecord<Element_CRAY>,   // 167
    &MakeRecord<Element_PSTN>,   // 168
    &MakeRecord<Element_FRME>,   // 169
    &MakeRecord<Element_GOLD>,   // 170
    &MakeRecord<Element_TUNG>,   // 171
    &MakeRecord<Element_PSNS>,   // 172
    &MakeRecord<Element_PROT>,   // 173
    &MakeRecord<Element_VIRS>,   // 174
    &MakeRecord<Element_VRSS>,   // 175
    &MakeRecord<Element_VRSG>,   // 176
    &MakeRecord<Element_GRVT>,   // 177
    &MakeRecord<Element_DRAY>,   // 178
    &MakeRecord<Element_CRMC>,   // 179
};
} // namespace

// The index in the result is the element id: Element_METL stands at position 14 of the makers, so
// its record is at index 14. Inserting or removing a maker in the middle would shift the ids after
// it and make lookups by particle type find the wrong record, so new elements go at the end. Ids
// share the int of a transition target with kNoTransition (-1) and kSpecialTransition (256), so an
// element at position 256 could not be told from the special target. The present ids end at 179.
std::vector<Element> BuildElementTable()
{
    // Holds Element by value, which works because the makers have already reduced their objects to
    // that one type and size. Each call fills its own vector, so changing a field in one table
    // leaves other tables as they were, although their text pointers may lead to the same
    // characters.
    std::vector<Element> table;
    // Follows the array from front to back and takes its length from the array itself, so an added
    // maker is picked up without a count to adjust here.
    for (RecordMaker makeRecord : kRecordMakers)
    {
        // The vector's size equals the number of makers already run, so the append puts each
        // record at its id: when the maker of Element_ANAR is called the size is 113, and its
        // record lands at index 113. For this to hold, each maker has to add exactly one record;
        // leaving one out, even for an element that is not available, would move those behind it.
        // Growth may relocate the records, so a pointer or reference to one must not be kept while
        // the table is being filled.
        table.push_back(makeRecord());
    }
    // Returning the local vector by name moves it or builds it in place, so the records are not
    // copied again and the caller becomes the sole owner.
    return table;
}
