-- The toys bought on one day (parameter 1, the day as stored), grouped by supplier and cheapest
-- first within each supplier, for the purchase invoice report.
select Oid, UserToyNum, Name, DateAcquired, AcquiredFrom, Manufacturer, Price, PriceCur,
       DiscountPrice
from Toys
where DateAcquired = ? and HowAcquired = 'P'
order by AcquiredFrom, Price
