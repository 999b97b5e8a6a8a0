-- The invoice report (mnuToyInvoice, then OK): the toys bought on the day asked for
-- (toyinvoice_1.sql).
select Oid, UserToyNum, Name, DateAcquired, AcquiredFrom, Manufacturer, Price, PriceCur,
       DiscountPrice
from Toys
where DateAcquired = :purchaseDay and HowAcquired = 'P'
order by AcquiredFrom, Price;
