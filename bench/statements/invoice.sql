-- The invoice report (mnuToyInvoice, then OK): the toys bought on the day asked for.
.statement toyinvoice_1 ?1=purchaseDay
